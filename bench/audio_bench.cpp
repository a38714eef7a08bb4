// Synthesis time of the clip library: every clip on its own, and the whole
// set as the game would make it if every sound were used. Fresh copies each
// time, so the library's cache does not hide the work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AlDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Transform.h"

using namespace nocta;

static void BM_SynthesiseClip(benchmark::State& state, const std::string& name) {
  for (auto _ : state) {
    auto clip = ClipLibrary::Make(name);
    benchmark::DoNotOptimize(clip->samples().data());
  }
  auto clip = ClipLibrary::Make(name);
  state.counters["clip_seconds"] = clip->length();
}

static void BM_SynthesiseAllClips(benchmark::State& state) {
  double seconds = 0;
  for (auto _ : state) {
    seconds = 0;
    for (const std::string& name : ClipLibrary::Names()) {
      auto clip = ClipLibrary::Make(name);
      benchmark::DoNotOptimize(clip->samples().data());
      seconds += clip->length();
    }
  }
  state.counters["clip_seconds"] = seconds;
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

static const bool kRegistered = [] {
  for (const std::string& name : ClipLibrary::Names())
    benchmark::RegisterBenchmark(("BM_SynthesiseClip/" + name).c_str(), BM_SynthesiseClip, name)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

// The frame's audio step (Audio::Advance, on the main thread) with 32
// positional sources playing through a loopback device, the listener
// turning and the sources moving every frame, so every voice is placed
// again each time: the worst a frame of play asks of it. The device mixes
// on request here, outside the timed part, as a sound card's thread would.
static void BM_AudioStepPositional(benchmark::State& state) {
  auto device = AlDevice::OpenLoopback(ClipLibrary::kSampleRate);
  if (!device) {
    state.SkipWithError("no loopback device");
    return;
  }
  AlDevice* d = device.get();
  const int n = static_cast<int>(state.range(0));
  Engine engine;
  engine.audio().UseDevice(std::move(device));
  Object* camera = engine.world().CreateObject("Camera");
  camera->AddComponent<AudioListener>();
  std::vector<AudioSource*> sources;
  const char* clips[] = {"hunterStep", "chaseDrone", "doorOpen", "buzzer"};
  for (int i = 0; i < n; ++i) {
    auto& s = engine.world().CreateObject("S" + std::to_string(i))->AddComponent<AudioSource>();
    s.clip = ClipLibrary::Find(clips[i % 4]);
    s.loop = true;
    s.spatialBlend = 1;
    s.occlusion = i % 2 ? 1.0f : 0.0f;
    s.Play();
    sources.push_back(&s);
  }
  engine.audio().Advance();  // uploads the clips once
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    camera->transform().SetEulerAngles({0, frame * 1.5f, 0});
    for (int i = 0; i < n; ++i)
      sources[i]->transform().SetPosition(
          {std::sin(frame * 0.01f + i) * 8, 0, std::cos(frame * 0.01f + i) * 8});
    engine.audio().Advance();
    state.PauseTiming();
    benchmark::DoNotOptimize(d->Render(ClipLibrary::kSampleRate / 60).data());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AudioStepPositional)->Arg(32)->Unit(benchmark::kMicrosecond);

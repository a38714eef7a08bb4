// Synthesis time of the clip library: every clip on its own, and the whole
// set as the game would make it if every sound were used. Fresh copies each
// time, so the library's cache does not hide the work.
#include <benchmark/benchmark.h>

#include "engine/audio/ClipLibrary.h"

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

// Cost of the animation step per playing door clip: 100 doors swinging on
// the shipped "Door_open" clip, all evaluated by one animation step. A door
// that reaches either end turns round, so every clip plays while measured.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Content.h"

using namespace nocta;

static void BM_EvaluateDoorClips(benchmark::State& state) {
  Engine engine;
  const AnimClip& clip = AnimClips::Load(ProcessAssets().dir, "Door_open");
  const int n = static_cast<int>(state.range(0));
  std::vector<ClipPlayer*> players;
  for (int i = 0; i < n; ++i) {
    Object* hinge = engine.world().CreateObject("Hinge");
    engine.world().CreateObject("Leaf", hinge);
    auto& p = hinge->AddComponent<ClipPlayer>();
    ClipState& s = p.AddClip(clip);
    s.SetNormalizedTime(static_cast<float>(i) / n);  // spread over the clip
    p.Play(clip.name());
    players.push_back(&p);
  }
  engine.time().deltaTime = 1.0f / 60;
  for (auto _ : state) {
    engine.animation().Evaluate();
    // Turning round costs a flag test per door; kept in the measured loop,
    // as pausing the timer each frame would cost more than the step.
    for (ClipPlayer* p : players)
      if (!p->IsPlaying()) {
        ClipState& s = *p->GetState(clip.name());
        s.speed = -s.speed;
        s.SetNormalizedTime(s.speed > 0 ? 0 : 1);
        p->Play(clip.name());
      }
  }
  state.SetItemsProcessed(state.iterations() * n);
  // Seconds per clip (printed with an SI suffix: 40n is 40 ns).
  state.counters["per_clip"] = benchmark::Counter(
      n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EvaluateDoorClips)->Arg(100);

// Reading a clip of N keys (a track of positions), as a scene's clip is
// read: the time must grow with the keys, not their square.
static void BM_ReadLongClip(benchmark::State& state) {
  const int64_t n = state.range(0);
  std::string text =
      R"({"length": )" + std::to_string(n) + R"(, "tracks": [{"path": "", "keys": [)";
  for (int64_t i = 0; i < n; ++i)
    text += std::string(i ? "," : "") + R"({"time": )" + std::to_string(i) +
            R"(, "position": [0, 1, 2]})";
  text += "]}]}";
  for (auto _ : state) {
    auto clip = AnimClip::Parse(ParseJson(text, "Long.json"), "Long", "Long.json");
    benchmark::DoNotOptimize(clip);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_ReadLongClip)
    ->RangeMultiplier(4)
    ->Range(12500, 200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The hunter's animation share of a frame: its animator posing the walk (or
// cross-fading between walk and idle) and its head aim bending spine, neck
// and head towards a target that circles it, as the frame's animation and
// late-update steps run them.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/core/Content.h"
#include "game/GameTypes.h"
#include "game/enemy/HeadLookController.h"

using namespace nocta;

static void BM_HunterAnimationAndHeadAim(benchmark::State& state) {
  const bool fading = state.range(0) != 0;
  Engine engine;
  RegisterGameTypes();
  Object* hunter =
      engine.content().Spawn(engine.content().GetPrefab("models/HunterModel"), nullptr);
  auto& animator = *hunter->GetComponent<Animator>();
  auto& look = *hunter->GetComponent<HeadLookController>();
  Object* head = hunter->Find("Hips/Spine/Chest/Neck/Head");
  animator.SetTrigger("isWalk");
  engine.Frame(1.0f / 60);  // started, walking
  const float dt = 1.0f / 60;
  float t = 0;
  int frame = 0;
  for (auto _ : state) {
    t += dt;
    look.target = Vec3{3 * std::sin(t), 1.6f, 3 * std::cos(t)};
    // A trigger every 12 frames keeps a 0.2 s fade always running.
    if (fading && ++frame % 12 == 0) animator.SetTrigger(frame % 24 ? "isIdle" : "isWalk");
    animator.Evaluate(dt);
    look.LateUpdate();
    benchmark::DoNotOptimize(head->transform().rotation());
  }
  // Seconds per frame (printed with an SI suffix: 3u is 3 µs).
  state.counters["per_frame"] = benchmark::Counter(
      1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HunterAnimationAndHeadAim)->Arg(0)->Arg(1)->ArgName("fading");

// The renderer's own processor work for the stage (the whole house), with
// no GPU: gathering the world's meshes and lights, choosing what the
// player's camera draws (view and occlusion tests) and each drawn mesh's
// lamps.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/RenderQueue.h"
#include "game/GameTypes.h"

using namespace nocta;

namespace {

struct Stage {
  Engine engine;
  RenderQueue queue;
  Camera* eye = nullptr;
  Stage() {
    RegisterGameTypes();
    engine.scenes().LoadNow("Stage1");
    engine.Frame(1.0f / 60);
    queue.Gather(engine.world());
    // The player's view: the camera that draws to the screen, last in depth.
    for (Camera* c : queue.cameras())
      if (!c->targetTexture) eye = c;
  }
};

}  // namespace

static void BM_RenderQueueGather(benchmark::State& state) {
  Stage s;
  for (auto _ : state) s.queue.Gather(s.engine.world());
  state.counters["meshes"] = static_cast<double>(s.queue.items().size());
  state.counters["lights"] = static_cast<double>(s.queue.lights().size());
}
BENCHMARK(BM_RenderQueueGather)->Unit(benchmark::kMicrosecond);

// Argument 1: with occlusion culling, 0: view test only.
static void BM_RenderQueueSelectAndLamps(benchmark::State& state) {
  Stage s;
  if (!s.eye) {
    state.SkipWithError("no camera in the stage");
    return;
  }
  s.queue.occlusionCulling = state.range(0) != 0;
  std::vector<DrawItem*> solid, seeThrough;
  const LightItem* lamps[Light::kMaxPointLights];
  int picked = 0;
  for (auto _ : state) {
    s.queue.Select(*s.eye, 16.0f / 9, solid, seeThrough);
    for (auto* list : {&solid, &seeThrough})
      for (DrawItem* d : *list) picked += s.queue.PickPointLights(*d, lamps);
  }
  benchmark::DoNotOptimize(picked);
  state.counters["drawn"] = static_cast<double>(solid.size() + seeThrough.size());
}
BENCHMARK(BM_RenderQueueSelectAndLamps)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

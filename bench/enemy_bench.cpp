// The hunter's costs in the stage: building the stage's navigation mesh, and
// whole frames of the stage with more and more hunters.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/core/Content.h"
#include "game/GameTypes.h"
#include "game/enemy/EnemySetdst.h"
#include "game/flow/GameMaster.h"

using namespace nocta;

namespace {
struct Stage {
  Engine engine;
  Stage() {
    RegisterGameTypes();
    engine.scenes().LoadNow("Stage1");
    if (Object* intro = engine.world().Find("/Intro")) intro->SetActive(false);
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
  }
};
}  // namespace

static void BM_NavBuildStage1(benchmark::State& state) {
  Stage s;
  for (auto _ : state) benchmark::DoNotOptimize(s.engine.navigation().Rebuild());
  state.counters["build_ms"] = s.engine.navigation().lastBuildSeconds() * 1e3;
}
BENCHMARK(BM_NavBuildStage1)->Unit(benchmark::kMillisecond);

// Whole frames of the stage (the hunters' state machines, their agents,
// the physics steps with their sight volumes and contacts, the animators,
// the head aim) with `extra` hunters beside the stage's own, spread over the
// patrol points. The player stays in the start room. What one hunter costs
// is the difference of the per-frame times; it should grow in step with the
// count.
static void BM_StageFrameWithHunters(benchmark::State& state) {
  Stage s;
  const int extra = static_cast<int>(state.range(0));
  auto* gm = s.engine.world().FindComponent<GameMaster>();
  EnemySetdst* points = EnemySetdst::instance();
  const Prefab& hunter = s.engine.content().GetPrefab("Hunter");
  for (int i = 0; i < extra; ++i) {
    Object* h = s.engine.content().Spawn(hunter, gm ? gm->eSpawner.get() : nullptr);
    if (points && !points->target.empty())
      if (Object* at = points->target[i % points->target.size()].get())
        h->transform().SetPosition(at->transform().position());
  }
  for (int i = 0; i < 60; ++i) s.engine.Frame(1.0f / 60);
  for (auto _ : state) s.engine.Frame(1.0f / 60);
  state.counters["hunters"] = static_cast<double>(extra + 1);
}
// Every count runs the same five minutes of game time: what a hunter costs
// changes as the patrol goes on, so counts timed over windows of different
// lengths (as many frames as fit in the same wall-clock time) would not
// compare.
BENCHMARK(BM_StageFrameWithHunters)
    ->Arg(0)
    ->Arg(1)
    ->Arg(3)
    ->Arg(7)
    ->Arg(15)
    ->Arg(31)
    ->Iterations(60 * 60 * 5);

// A path across the stage: from the living room on the ground floor, up the
// stairs, to the far corner of the bedroom upstairs.
static void BM_NavPathAcrossStage1(benchmark::State& state) {
  Stage s;
  const NavMesh& mesh = s.engine.navigation().mesh();
  std::vector<Vec3> path;
  for (auto _ : state) benchmark::DoNotOptimize(mesh.FindPath({-10, 0, 4}, {10, 3.5f, 22}, &path));
  state.counters["corners"] = static_cast<double>(path.size());
  state.counters["mesh_kib"] = static_cast<double>(mesh.memoryBytes()) / 1024;
}
BENCHMARK(BM_NavPathAcrossStage1)->Unit(benchmark::kMicrosecond);

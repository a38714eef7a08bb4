// The hunter's costs in the stage: building the stage's navigation mesh, and
// the hunter's own work in one frame (its state machine, its agent's step,
// one sight test of the player, the head aim and the animator).
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/GameTypes.h"
#include "game/enemy/EnemyMove.h"
#include "game/enemy/EnemySearchPlayer.h"
#include "game/enemy/HeadLookController.h"
#include "game/player/PlayerManager.h"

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

// The hunter patrols (it walks on, waits, looks into the start room and
// draws new points as the iterations go); the player stays in the start
// room, and the sight test is run on them every frame wherever the hunter
// looks (the line tests stop at the first wall).
static void BM_HunterFrame(benchmark::State& state) {
  Stage s;
  EnemyMove& hunter = *EnemyMove::instance();
  Object& h = hunter.object();
  auto* eyes = h.GetComponentInChildren<EnemySearchPlayer>();
  auto* look = h.GetComponentInChildren<HeadLookController>();
  Animator* animator = hunter.animator.get();
  PlayerManager& pm = *PlayerManager::instance();
  auto* body = pm.object().GetComponent<CapsuleCollider>();
  Navigation& nav = s.engine.navigation();
  const float dt = 1.0f / 60;
  for (auto _ : state) {
    hunter.Update();
    nav.Step(dt);
    eyes->TriggerStay(*body);
    animator->Evaluate(dt);
    look->LateUpdate();
  }
}
BENCHMARK(BM_HunterFrame);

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

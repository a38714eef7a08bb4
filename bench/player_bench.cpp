// The player's per-step costs in the stage: one focus-ray cast (the sphere
// cast and what the focus does with its hit), and a whole walking step.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerSearch.h"

using namespace nocta;

namespace {
// Stage1 with its player (spawned at the start room when the scene does not
// carry one yet), settled for a second.
struct Stage {
  Engine engine;
  PlayerManager* pm = nullptr;
  PlayerSearch* eye = nullptr;
  Stage() {
    RegisterGameTypes();
    engine.scenes().LoadNow("Stage1");
    if (!PlayerManager::instance()) {
      Object* p = engine.content().Spawn(engine.content().GetPrefab("Player"), nullptr);
      p->transform().SetPosition({9.5f, 1, 5.5f});
      p->transform().SetEulerAngles({0, 270, 0});
    }
    pm = PlayerManager::instance();
    eye = PlayerSearch::instance();
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
  }
  void Look(float yaw) {
    pm->camCurrentRot = {0, yaw, 0};
    pm->camera->transform().SetLocalEulerAngles(pm->camCurrentRot);
  }
};
}  // namespace

// The ray as the player casts it, turning by 10 degrees a cast so the
// focus keeps changing between the room's things, walls and empty space.
static void BM_FocusRay(benchmark::State& state) {
  Stage s;
  float yaw = 0;
  for (auto _ : state) {
    s.Look(yaw);
    s.eye->RaySet();
    yaw += 10;
  }
}
BENCHMARK(BM_FocusRay);

// The same view every cast: the hit is the collider already in focus.
static void BM_FocusRaySameTarget(benchmark::State& state) {
  Stage s;
  for (auto _ : state) s.eye->RaySet();
}
BENCHMARK(BM_FocusRaySameTarget);

// A whole frame of the stage with the player walking and looking.
static void BM_StageFrameWalking(benchmark::State& state) {
  Stage s;
  Axes& axes = s.engine.input().axes();
  int frame = 0;
  for (auto _ : state) {
    // Walk in a slow circle so the body stays inside the room.
    axes.Set("Vertical", 1);
    axes.Set("MouseX", (frame++ / 120) % 2 ? 1.0f : -1.0f);
    s.engine.Frame(1.0f / 60);
  }
}
BENCHMARK(BM_StageFrameWalking);

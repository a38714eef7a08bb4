// Navigation: building the mesh of a house-sized level, and an agent's
// frame when its destination is set every frame (the hunter's pattern).
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/BoxCollider.h"

using namespace nocta;

namespace {
// Two 24 x 24 floors of rooms: a grid of walls with doorways, 3.5 apart.
void BuildLevel(World& world) {
  Object* level = world.CreateObject("Level");
  level->AddComponent<NavSurface>();
  auto box = [&](Vec3 at, Vec3 size) {
    Object* o = world.CreateObject("Box", level);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>().size = size;
  };
  for (float y : {0.0f, 3.5f}) {
    box({0, y - 0.1f, 12}, {24, 0.2f, 24});
    for (int i = 1; i < 4; ++i) {
      float c = -12 + 6.0f * i;
      box({c, y + 1.1f, 4}, {0.2f, 2.2f, 8});  // a doorway between z 8 and 9.2
      box({c, y + 1.1f, 17}, {0.2f, 2.2f, 15.6f});
      box({-8, y + 1.1f, 6.0f * i}, {8, 2.2f, 0.2f});
      box({6, y + 1.1f, 6.0f * i}, {12, 2.2f, 0.2f});
    }
  }
}
}  // namespace

static void BM_NavBuildHouse(benchmark::State& state) {
  Engine engine;
  BuildLevel(engine.world());
  for (auto _ : state) benchmark::DoNotOptimize(engine.navigation().Rebuild());
}
BENCHMARK(BM_NavBuildHouse)->Unit(benchmark::kMillisecond);

static void BM_NavAgentChasing(benchmark::State& state) {
  Engine engine;
  BuildLevel(engine.world());
  Object* o = engine.world().CreateObject("Hunter");
  o->transform().SetPosition({-10, 0, 2});
  NavAgent& agent = o->AddComponent<NavAgent>();
  engine.navigation().Step(1.0f / 60);
  float t = 0;
  for (auto _ : state) {
    // A goal that moves a little every frame, as a walking player does.
    t += 1.0f / 60;
    agent.SetDestination({static_cast<float>(10 - static_cast<int>(t) % 4), 0, 20});
    engine.navigation().Step(1.0f / 60);
  }
}
BENCHMARK(BM_NavAgentChasing);

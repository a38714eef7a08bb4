// Physics costs in a house-like world: about 400 static boxes (floors and
// walls of a 10 × 10 grid of rooms), the player's capsule walked by writing
// its position, 40 loose items and 30 trigger volumes in the doorways.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

using namespace nocta;

namespace {

constexpr float kRoom = 4;  // metres
constexpr int kRooms = 10;  // per side

Object* StaticBox(World& w, Object* parent, Vec3 at, Vec3 size, int layer) {
  Object* o = w.CreateObject("Box", parent);
  o->transform().SetPosition(at);
  o->SetLayer(layer);
  o->AddComponent<BoxCollider>().size = size;
  return o;
}

// Floors (layer 9) and walls (layer 8) under `parent`: 100 + 300 boxes.
void BuildHouse(World& w, Object* parent) {
  for (int x = 0; x < kRooms; ++x)
    for (int z = 0; z < kRooms; ++z) {
      Vec3 c{x * kRoom, 0, z * kRoom};
      StaticBox(w, parent, c + Vec3{0, -0.1f, 0}, {kRoom, 0.2f, kRoom}, 9);
      StaticBox(w, parent, c + Vec3{-kRoom / 2, 1.2f, -1.2f}, {0.1f, 2.4f, 1.6f}, 8);
      StaticBox(w, parent, c + Vec3{-kRoom / 2, 1.2f, 1.2f}, {0.1f, 2.4f, 1.6f}, 8);
      StaticBox(w, parent, c + Vec3{0, 1.2f, -kRoom / 2}, {kRoom, 2.4f, 0.1f}, 8);
    }
}

struct House {
  Physics physics;
  World world;
  Object* player = nullptr;
  std::vector<RigidBody*> items;

  House() {
    world.services().Provide(&physics);
    BuildHouse(world, nullptr);
    for (int i = 0; i < 30; ++i) {  // doorway gates
      Vec3 c{(i % kRooms) * kRoom - kRoom / 2, 1.1f, (i / kRooms) * kRoom};
      Object* gate = StaticBox(world, nullptr, c, {0.5f, 2.2f, 1.1f}, 0);
      gate->GetComponent<BoxCollider>()->isTrigger = true;
    }
    for (int i = 0; i < 40; ++i) {  // items on the floors
      Object* item = world.CreateObject("Item");
      item->transform().SetPosition({(i % kRooms) * kRoom + 0.7f, 0.3f, (i / kRooms) * kRoom});
      if (i % 2)
        item->AddComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
      else
        item->AddComponent<SphereCollider>().radius = 0.1f;
      items.push_back(&item->AddComponent<RigidBody>());
      items.back()->mass = 0.5f;
    }
    player = world.CreateObject("Player");
    player->transform().SetPosition({0, 1, 0});
    auto& capsule = player->AddComponent<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    auto& body = player->AddComponent<RigidBody>();
    body.freezeRotation = true;
  }
  // The player walks a circle in the first room, as the controller moves it.
  void Walk(int step) {
    float a = step * 0.02f;
    Vec3 p = player->transform().position();
    player->transform().SetPosition({std::sin(a) * 1.2f, p.y, std::cos(a) * 1.2f});
  }
};

}  // namespace

// One physics step; arg 1: the items have settled and sleep, arg 0: every
// item was just woken.
static void BM_PhysicsStep(benchmark::State& state) {
  House house;
  for (int i = 0; i < 200; ++i) {
    house.Walk(i);
    house.physics.Step(0.02f);
  }
  int step = 200;
  for (auto _ : state) {
    if (state.range(0) == 0)
      for (RigidBody* rb : house.items) rb->WakeUp();
    house.Walk(step++);
    house.physics.Step(0.02f);
  }
}
BENCHMARK(BM_PhysicsStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The focus ray: 2.1 long from the player's eye, the focus mask.
static void BM_FocusRaycast(benchmark::State& state) {
  House house;
  house.physics.Step(0.02f);
  const uint32_t mask = static_cast<uint32_t>(-66565);
  int i = 0;
  RaycastHit hit;
  for (auto _ : state) {
    float a = (i++ % 64) * 0.1f;
    benchmark::DoNotOptimize(
        house.physics.Raycast({0, 1.65f, 0}, {std::sin(a), -0.3f, std::cos(a)}, 2.1f, mask, &hit));
  }
}
BENCHMARK(BM_FocusRaycast)->Unit(benchmark::kMicrosecond);

// The sphere cast the focus actually uses (radius 0.05, 2 long).
static void BM_FocusSphereCast(benchmark::State& state) {
  House house;
  house.physics.Step(0.02f);
  const uint32_t mask = static_cast<uint32_t>(-66565);
  int i = 0;
  RaycastHit hit;
  for (auto _ : state) {
    float a = (i++ % 64) * 0.1f;
    benchmark::DoNotOptimize(house.physics.SphereCast(
        {0, 1.65f, 0}, 0.05f, {std::sin(a), -0.3f, std::cos(a)}, 2, mask, &hit));
  }
}
BENCHMARK(BM_FocusSphereCast)->Unit(benchmark::kMicrosecond);

// The physics part of loading: 400 static colliders, fields set, join the
// world as their (inactive) parent is switched on.
static void BM_AddStaticColliders(benchmark::State& state) {
  Physics physics;
  World world;
  world.services().Provide(&physics);
  for (auto _ : state) {
    state.PauseTiming();
    Object* root = world.CreateObject("House");
    root->SetActive(false);
    BuildHouse(world, root);
    state.ResumeTiming();
    root->SetActive(true);
    state.PauseTiming();
    world.DestroyImmediate(root);
    world.FinishFrame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddStaticColliders)->Unit(benchmark::kMicrosecond);

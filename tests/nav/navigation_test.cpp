// The navigation mesh built from a level's static boxes, and agents walking
// it: around walls, out of carved-out rooms, past each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavBlocker.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"

using namespace nocta;

namespace {
// A 12 x 12 floor (top at y 0) split along z = 0 by a wall with a 1.2 wide
// doorway at x 4; a stray crate with a rigid body that must not count.
struct NavFixture : ::testing::Test {
  Engine engine;
  Object* level = nullptr;

  void SetUp() override {
    level = engine.world().CreateObject("Level");
    level->AddComponent<NavSurface>();
    Box("Floor", {0, -0.1f, 0}, {12, 0.2f, 12});
    Box("WallLeft", {-1.3f, 1.1f, 0}, {9.4f, 2.2f, 0.2f});  // x -6 .. 3.4
    Box("WallRight", {5.3f, 1.1f, 0}, {1.4f, 2.2f, 0.2f});  // x 4.6 .. 6
    Object* crate = Box("Crate", {-3, 0.5f, 3}, {1, 1, 1});
    crate->AddComponent<RigidBody>();
  }
  Object* Box(const char* name, Vec3 at, Vec3 size) {
    Object* o = engine.world().CreateObject(name, level);
    o->transform().SetLocalPosition(at);
    o->AddComponent<BoxCollider>().size = size;
    return o;
  }
  NavAgent& Agent(const char* name, Vec3 at) {
    Object* o = engine.world().CreateObject(name);
    o->transform().SetPosition(at);
    NavAgent& a = o->AddComponent<NavAgent>();
    a.speed = 2;
    a.acceleration = 20;
    a.angularSpeed = 720;
    return a;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
};

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

TEST_F(NavFixture, AgentWalksAroundTheWallThroughTheDoorway) {
  NavAgent& a = Agent("Walker", {-4, 0, -4});
  Frames(1);  // the mesh is built in the first navigation step
  ASSERT_FALSE(engine.navigation().mesh().empty()) << engine.navigation().buildError();
  Vec3 goal{-4, 0, 4};
  bool crossedAtDoor = true;
  float lastZ = a.transform().position().z;
  for (int i = 0; i < 60 * 20; ++i) {
    a.SetDestination(goal);  // every frame, as the hunter does
    Frames(1);
    Vec3 p = a.transform().position();
    if ((lastZ < 0) != (p.z < 0) && !(p.x > 3.4f && p.x < 4.6f)) crossedAtDoor = false;
    lastZ = p.z;
  }
  Vec3 end = a.transform().position();
  EXPECT_LT(Flat(end, goal), 0.3f);
  EXPECT_NEAR(end.y, 0, 0.1f);  // on the floor's top
  EXPECT_TRUE(crossedAtDoor) << "went through the wall";
  // It faces where it last walked: forward has a component towards -x as it
  // came back from the doorway.
  EXPECT_LT(a.transform().forward().x, 0);
}

TEST_F(NavFixture, ACarvedBoxIsNeverEnteredAndGoalsInsideItSnapOutside) {
  Object* room = engine.world().CreateObject("StartRoom");
  room->transform().SetPosition({-3, 1, 3});
  room->AddComponent<NavBlocker>().size = {4, 3, 4};  // x -5 .. -1, z 1 .. 5
  NavAgent& a = Agent("Walker", {3, 0, 3});
  Frames(1);
  ASSERT_FALSE(engine.navigation().mesh().empty());
  Vec3 snapped;
  ASSERT_TRUE(engine.navigation().mesh().NearestPoint({-3, 0, 3}, {3, 2, 3}, &snapped));
  EXPECT_TRUE(snapped.x < -4.9f || snapped.x > -1.1f || snapped.z < 1.1f || snapped.z > 4.9f)
      << snapped.x << "," << snapped.z;
  bool entered = false;
  for (int i = 0; i < 60 * 10; ++i) {
    a.SetDestination({-3, 0, 3});
    Frames(1);
    Vec3 p = a.transform().position();
    if (p.x > -4.8f && p.x < -1.2f && p.z > 1.2f && p.z < 4.8f) entered = true;
  }
  EXPECT_FALSE(entered);
  EXPECT_LT(Flat(a.transform().position(), a.destination()), 0.3f);
}

TEST_F(NavFixture, TwoAgentsPassingHeadOnKeepApart) {
  NavAgent& a = Agent("A", {2, 0, 3});
  NavAgent& b = Agent("B", {-2, 0, 3});
  Frames(1);
  float closest = 1e9f;
  for (int i = 0; i < 60 * 6; ++i) {
    a.SetDestination({-2, 0, 3});
    b.SetDestination({2, 0, 3});
    Frames(1);
    closest = std::min(closest, Flat(a.transform().position(), b.transform().position()));
  }
  EXPECT_GT(closest, 0.45f);  // two radii of 0.3, a little overlap allowed
  EXPECT_LT(Flat(a.transform().position(), {-2, 0, 3}), 0.4f);
  EXPECT_LT(Flat(b.transform().position(), {2, 0, 3}), 0.4f);
}

// Four agents crossing to the opposite corners of a square all meet in its
// middle, each with the other three as neighbours: they still steer round
// each other, and all of them get there.
TEST_F(NavFixture, FourAgentsCrossingInTheMiddleKeepApartAndAllArrive) {
  struct Walker {
    NavAgent* agent;
    Vec3 goal;
  };
  std::vector<Walker> walkers = {{&Agent("A", {-1, 0, 2}), {1, 0, 4}},
                                 {&Agent("B", {1, 0, 4}), {-1, 0, 2}},
                                 {&Agent("C", {1, 0, 2}), {-1, 0, 4}},
                                 {&Agent("D", {-1, 0, 4}), {1, 0, 2}}};
  Frames(1);
  float closest = 1e9f;
  for (int i = 0; i < 60 * 10; ++i) {
    for (Walker& w : walkers) w.agent->SetDestination(w.goal);
    Frames(1);
    for (size_t j = 0; j < walkers.size(); ++j)
      for (size_t k = j + 1; k < walkers.size(); ++k)
        closest = std::min(closest, Flat(walkers[j].agent->transform().position(),
                                         walkers[k].agent->transform().position()));
  }
  EXPECT_GT(closest, 0.45f);
  for (Walker& w : walkers)
    EXPECT_LT(Flat(w.agent->transform().position(), w.goal), 0.4f) << w.agent->object().name();
}

TEST_F(NavFixture, DisabledAgentStandsStillAndAWarpIsFollowed) {
  NavAgent& a = Agent("Walker", {3, 0, 3});
  Frames(1);
  a.SetDestination({-3, 0, 3});
  Frames(30);
  Vec3 stopped = a.transform().position();
  EXPECT_GT(Flat(stopped, {3, 0, 3}), 0.2f);  // it had started
  a.SetEnabled(false);
  Frames(60);
  EXPECT_EQ(a.transform().position().x, stopped.x);
  EXPECT_EQ(a.velocity().Length(), 0);

  // Game code puts it elsewhere (a respawn); enabled again it walks from there.
  a.transform().SetPosition({3, 0, -4});
  a.SetEnabled(true);
  a.SetDestination({-4, 0, -4});
  Frames(60 * 5);
  EXPECT_LT(Flat(a.transform().position(), {-4, 0, -4}), 0.3f);
}

TEST_F(NavFixture, ADestinationOffTheMeshGoesToItsNearestPoint) {
  NavAgent& a = Agent("Walker", {3, 0, 3});
  Frames(1);
  EXPECT_TRUE(a.SetDestination({3, 1.65f, 5.9f}));  // eye height, by the edge
  Frames(60 * 3);
  Vec3 p = a.transform().position();
  EXPECT_NEAR(p.y, 0, 0.1f);
  EXPECT_GT(p.z, 5.3f);                         // as far as its radius lets it
  EXPECT_FALSE(a.SetDestination({40, 0, 40}));  // nothing near: stays put
}

TEST(NavMeshBuild, NothingWalkableIsAClearFailure) {
  NavMesh mesh;
  std::string error;
  EXPECT_FALSE(mesh.Build({}, {}, {}, &error));
  EXPECT_FALSE(error.empty());
  NavGeometry wall;  // a thin upright box only: nothing to stand on
  Vec3 c[8];
  for (int i = 0; i < 8; ++i)
    c[i] = {i & 1 ? 0.1f : 0.0f, i & 2 ? 3.0f : 0.0f, i & 4 ? 0.1f : 0.0f};
  wall.AddBox(c);
  EXPECT_FALSE(mesh.Build(wall, {}, {}, &error));
  EXPECT_TRUE(mesh.empty());
}

TEST_F(NavFixture, ABlockerThatGoesOpensTheWayAtTheNextStep) {
  Object* plug = engine.world().CreateObject("Plug");
  plug->transform().SetPosition({4, 1, 0});
  plug->AddComponent<NavBlocker>().size = {1.4f, 2, 0.6f};
  NavAgent& a = Agent("Walker", {4, 0, -3});
  Frames(1);
  for (int i = 0; i < 60 * 4; ++i) {
    a.SetDestination({4, 0, 3});
    Frames(1);
  }
  EXPECT_LT(a.transform().position().z, 0) << "through the plugged doorway";
  plug->GetComponent<NavBlocker>()->SetEnabled(false);
  for (int i = 0; i < 60 * 5; ++i) {
    a.SetDestination({4, 0, 3});
    Frames(1);
  }
  EXPECT_LT(Flat(a.transform().position(), {4, 0, 3}), 0.3f);
}

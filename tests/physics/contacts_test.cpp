#include <algorithm>
#include <functional>

#include "engine/core/Object.h"
#include "tests/physics/PhysicsFixture.h"

namespace nocta::test {
namespace {

using Log = std::vector<std::string>;

// A weightless ball floating inside a trigger box, both listening.
struct Floating : PhysicsRig {
  Floating() {
    gate = Box("Gate", {0, 0, 0}, {2, 2, 2});
    gate->GetComponent<BoxCollider>()->isTrigger = true;
    ball = Ball("Ball", {0, 0, 0}, 0.25f);
    ball->GetComponent<RigidBody>()->useGravity = false;
    Listen(gate);
    Listen(ball);
  }
  Object* gate;
  Object* ball;
};

struct TriggerPair : ::testing::Test, Floating {};

TEST_F(TriggerPair, EnterOnceThenStayEveryStepThenLeaveOnce) {
  // The ball crosses a 1-wide gate at 0.1 per step, starting 2 to its left.
  // Contacts are found at the placements a step begins with: the ball's
  // centre is at -2 + 0.1 (k - 1) in step k, inside the gate (closer than
  // 0.75 to its middle) in steps 14 to 28.
  gate->GetComponent<BoxCollider>()->size = {1, 1, 1};
  ball->transform().SetPosition({-2, 0, 0});
  ball->GetComponent<RigidBody>()->SetVelocity({5, 0, 0});
  std::vector<std::pair<int, std::string>> steps;
  for (int k = 1; k <= 40; ++k) {
    log.clear();
    physics.Step(kDt);
    for (auto& e : log) steps.push_back({k, e});
  }
  std::vector<std::pair<int, std::string>> want;
  for (int k = 14; k <= 29; ++k) {
    std::string what = k == 14 ? "TriggerEnter" : k == 29 ? "TriggerLeave" : "TriggerStay";
    want.push_back({k, "Gate>" + what + ">Ball"});
    want.push_back({k, "Ball>" + what + ">Gate"});
  }
  EXPECT_EQ(steps, want);
}

// However the ball leaves the world, the gate hears it leave at once and
// the ball's own components hear nothing more.
TEST_F(TriggerPair, LeavingTheWorldEndsTheContactOnTheOtherSideOnly) {
  const std::vector<std::pair<const char*, std::function<void(Floating&)>>> ways = {
      {"deactivated", [](Floating& t) { t.ball->SetActive(false); }},
      {"collider off",
       [](Floating& t) { t.ball->GetComponent<SphereCollider>()->SetEnabled(false); }},
      {"destroyed now", [](Floating& t) { t.world.DestroyImmediate(t.ball); }},
      {"destroyed at frame end",
       [](Floating& t) {
         t.world.Destroy(t.ball);
         t.world.FinishFrame();
       }},
  };
  for (auto& [name, leave] : ways) {
    SCOPED_TRACE(name);
    Floating t;
    t.physics.Step(kDt);
    t.physics.Step(kDt);
    t.log.clear();
    leave(t);
    EXPECT_EQ(t.log, Log{"Gate>TriggerLeave>Ball"});
    t.log.clear();
    t.physics.Step(kDt);
    EXPECT_EQ(t.log, Log{});
  }
}

TEST_F(TriggerPair, SwitchedBackOnItEntersAgain) {
  physics.Step(kDt);
  ball->SetActive(false);
  ball->SetActive(true);
  log.clear();
  physics.Step(kDt);
  EXPECT_EQ(log, (Log{"Gate>TriggerEnter>Ball", "Ball>TriggerEnter>Gate"}));
}

// Destroys what it meets, from inside the callback.
class Crusher : public Component {
  NOCTA_COMPONENT(Crusher)
 public:
  void TriggerEnter(Collider& other) override {
    object().world().DestroyImmediate(&other.object());
  }
};
void Crusher::Describe(TypeBuilder<Crusher>&) {}

TEST_F(TriggerPair, ACallbackMayDestroyTheOtherSide) {
  gate->AddComponent<Crusher>();
  physics.Step(kDt);
  // The gate heard the enter and, from its crusher, the leave; the ball died
  // before its turn and heard nothing.
  EXPECT_EQ(log, (Log{"Gate>TriggerEnter>Ball", "Gate>TriggerLeave>Ball"}));
  log.clear();
  Steps(2);
  world.FinishFrame();
  Steps(1);
  EXPECT_EQ(log, Log{});
}

TEST_F(PhysicsTest, CollisionStayEveryStepWithTheOtherSideAndNormals) {
  Object* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, 8);
  Object* ball = Ball("Ball", {0, 0.25f, 0}, 0.25f, 3);
  auto& floorLog = Listen(floor);
  auto& ballLog = Listen(ball);
  Steps(10);
  ASSERT_EQ(Heard("Ball>").size(), 10u);
  EXPECT_EQ(Heard("Ball>")[0], "Ball>CollisionBegin>Floor");
  EXPECT_EQ(Heard("Ball>")[9], "Ball>CollisionStay>Floor");
  EXPECT_EQ(Heard("Floor>")[9], "Floor>CollisionStay>Ball");
  const Collision& b = ballLog.collisions.back();
  EXPECT_EQ(b.layer(), 8);
  EXPECT_EQ(b.collider, floor->GetComponent<BoxCollider>());
  EXPECT_NEAR(b.normal.y, 1, 1e-4f);  // the floor pushes the ball up
  EXPECT_NEAR(b.point.y, 0, 0.01f);
  EXPECT_NEAR(floorLog.collisions.back().normal.y, -1, 1e-4f);
  EXPECT_EQ(floorLog.collisions.back().layer(), 3);
  // Lifted clear, the ball ends the contact on both sides.
  log.clear();
  ball->transform().SetPosition({0, 3, 0});
  physics.Step(kDt);
  EXPECT_EQ(log, (Log{"Floor>CollisionEnd>Ball", "Ball>CollisionEnd>Floor"}));
}

TEST_F(PhysicsTest, ABodyAsleepInATriggerStillStaysEveryStep) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  Object* gate = Box("Gate", {0, 0.5f, 0}, {2, 1, 2});
  gate->GetComponent<BoxCollider>()->isTrigger = true;
  Listen(gate);
  Object* ball = Ball("Ball", {0, 0.25f, 0}, 0.25f);
  Steps(300);
  ASSERT_TRUE(ball->GetComponent<RigidBody>()->IsSleeping());
  log.clear();
  Steps(50);
  EXPECT_EQ(log, Log(50, "Gate>TriggerStay>Ball"));
}

// Which kinds of collider pairs meet.
TEST_F(PhysicsTest, PairsNeedABodyAndSolidPairsADynamicOne) {
  enum Kind { kStatic, kKinematic, kDynamic };
  struct Case {
    Kind a;
    bool aTrigger;
    Kind b;
    bool meet;
  } cases[] = {
      {kStatic, false, kStatic, false},    {kStatic, true, kStatic, false},
      {kStatic, false, kKinematic, false}, {kKinematic, false, kKinematic, false},
      {kStatic, true, kKinematic, true},   {kKinematic, true, kKinematic, true},
      {kStatic, false, kDynamic, true},    {kKinematic, false, kDynamic, true},
      {kStatic, true, kDynamic, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << c.aTrigger << c.b);
    log.clear();
    auto make = [&](const char* name, Kind k, bool trigger) {
      Object* o = Box(name, {0, 0, 0}, {1, 1, 1});
      o->GetComponent<BoxCollider>()->isTrigger = trigger;
      if (k != kStatic) {
        auto& rb = o->AddComponent<RigidBody>();
        rb.isKinematic = k == kKinematic;
        rb.useGravity = false;
      }
      Listen(o);
      return o;
    };
    Object* a = make("A", c.a, c.aTrigger);
    Object* b = make("B", c.b, false);
    physics.Step(kDt);
    EXPECT_EQ(!Heard("A>").empty(), c.meet);
    EXPECT_EQ(!Heard("B>").empty(), c.meet);
    world.DestroyImmediate(a);
    world.DestroyImmediate(b);
  }
}

TEST_F(PhysicsTest, IgnoredLayerPairsNeverTouch) {
  physics.IgnoreLayerCollision(3, 4);
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(4, 3));
  Box("Floor4", {0, -0.5f, 0}, {10, 1, 10}, 4);
  Box("Floor5", {0, -5.5f, 0}, {10, 1, 10}, 5);
  Object* gate = Box("Gate4", {0, 2, 0}, {2, 2, 2}, 4);
  gate->GetComponent<BoxCollider>()->isTrigger = true;
  Listen(gate);
  Object* ball = Ball("Ball", {0, 3, 0}, 0.25f, 3);
  Steps(150);
  EXPECT_EQ(log, Log{});
  EXPECT_NEAR(ball->transform().position().y, -4.75f, 0.01f);  // through 4, onto 5
  // Allowed again, a pair already overlapping meets.
  physics.IgnoreLayerCollision(3, 4, false);
  gate->transform().SetPosition({0, -4.75f, 0});
  physics.Step(kDt);
  EXPECT_EQ(Heard("Gate4>"), Log{"Gate4>TriggerEnter>Ball"});
}

TEST_F(PhysicsTest, ATriggerSwitchedOnAtRunTimeStopsPushing) {
  Object* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  Object* ball = Ball("Ball", {0, 0.25f, 0}, 0.25f);
  Listen(ball);
  Steps(5);
  EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.01f);
  log.clear();
  floor->GetComponent<BoxCollider>()->isTrigger = true;
  physics.Step(kDt);
  EXPECT_EQ(log, (Log{"Ball>CollisionEnd>Floor", "Ball>TriggerEnter>Floor"}));
  Steps(20);
  EXPECT_LT(ball->transform().position().y, -0.5f);
}

// Triggers on a layer that meets the ball's alone: crowded together with
// bodies of a third layer, each still hears the ball on the steps a lone
// trigger would, and nothing of one another or of the crowd.
struct NarrowEyes : PhysicsTest {
  static constexpr int kEyes = 5, kBall = 6, kCrowd = 7;
  NarrowEyes() {
    for (int l = 0; l < 32; ++l)
      if (l != kBall) physics.IgnoreLayerCollision(kEyes, l);
    physics.IgnoreLayerCollision(kBall, kCrowd);
    for (int i = 0; i < 3; ++i) {
      Object* gate = Box("Gate" + std::to_string(i), {0, 0, 0}, {1, 1, 1}, kEyes);
      gate->GetComponent<BoxCollider>()->isTrigger = true;
      gate->AddComponent<RigidBody>().isKinematic = true;
      Listen(gate);
      Object* body = Box("Body" + std::to_string(i), {0.1f * i, 0, 0}, {0.5f, 2, 0.5f}, kCrowd);
      body->AddComponent<RigidBody>().isKinematic = true;
    }
    Box("Wall", {0, -0.5f, 0}, {6, 0.2f, 6}, kCrowd);
    ball = Ball("Ball", {-2, 0, 0}, 0.25f, kBall);
    ball->GetComponent<RigidBody>()->useGravity = false;
    Listen(ball);
  }
  // What each step heard, sorted within the step.
  std::vector<std::pair<int, std::string>> Cross(int steps) {
    std::vector<std::pair<int, std::string>> heard;
    for (int k = 1; k <= steps; ++k) {
      log.clear();
      physics.Step(kDt);
      std::sort(log.begin(), log.end());
      for (auto& e : log) heard.push_back({k, e});
    }
    return heard;
  }
  Object* ball;
};

TEST_F(NarrowEyes, EachHearsTheBallOnTheStepsALoneTriggerDoes) {
  ball->GetComponent<RigidBody>()->SetVelocity({5, 0, 0});
  // As in the lone trigger's crossing: inside in steps 14 to 28.
  std::vector<std::pair<int, std::string>> want;
  for (int k = 14; k <= 29; ++k) {
    std::string what = k == 14 ? "TriggerEnter" : k == 29 ? "TriggerLeave" : "TriggerStay";
    std::vector<std::string> step;
    for (int i = 0; i < 3; ++i) {
      std::string gate = "Gate" + std::to_string(i);
      step.push_back(gate + ">" + what + ">Ball");
      step.push_back("Ball>" + what + ">" + gate);
    }
    std::sort(step.begin(), step.end());
    for (auto& e : step) want.push_back({k, e});
  }
  EXPECT_EQ(Cross(40), want);
}

TEST_F(NarrowEyes, TheLayerMatrixDecidesWhatTheyMeet) {
  // Let the crowd in: the gates now hear the bodies and the wall too.
  physics.IgnoreLayerCollision(kEyes, kCrowd, false);
  physics.Step(kDt);
  std::sort(log.begin(), log.end());
  EXPECT_EQ(Heard("Gate0>"), (Log{"Gate0>TriggerEnter>Body0", "Gate0>TriggerEnter>Body1",
                                  "Gate0>TriggerEnter>Body2", "Gate0>TriggerEnter>Wall"}))
      << ::testing::PrintToString(log);
  // And out again: they leave.
  log.clear();
  physics.IgnoreLayerCollision(kEyes, kCrowd);
  physics.Step(kDt);
  EXPECT_EQ(Heard("Gate0>").size(), 4u);
  for (auto& e : Heard("Gate0>")) EXPECT_NE(e.find("TriggerLeave"), std::string::npos) << e;
  log.clear();
  physics.Step(kDt);
  EXPECT_EQ(Heard("Gate0>"), Log{});
}

TEST_F(NarrowEyes, QueriesThatHitTriggersFindThem) {
  physics.SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(
      physics.Raycast({0, 0, -5}, {0, 0, 1}, 10, LayerBit(kEyes), &hit, QueryTriggers::kHit));
  EXPECT_EQ(hit.collider->object().name().rfind("Gate", 0), 0u);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_TRUE(physics.SphereCast({0, 0, -5}, 0.1f, {0, 0, 1}, 10, LayerBit(kEyes), &hit,
                                 QueryTriggers::kHit));
  EXPECT_NEAR(hit.distance, 4.4f, 1e-3f);
  EXPECT_FALSE(physics.Raycast({0, 0, -5}, {0, 0, 1}, 10, LayerBit(kEyes), &hit));
  EXPECT_FALSE(
      physics.Raycast({0, 0, -5}, {0, 0, 1}, 10, LayerBit(kBall), &hit, QueryTriggers::kHit));
}

}  // namespace
}  // namespace nocta::test

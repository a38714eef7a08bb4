#include <functional>
#include <limits>

#include "engine/core/Object.h"
#include "tests/physics/PhysicsFixture.h"

namespace nocta::test {
namespace {

TEST_F(PhysicsTest, FallingBallLandsOnStaticBox) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  Object* ball = Ball("Ball", {0, 3, 0}, 0.25f);
  Steps(150);
  EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.01f);
  EXPECT_NEAR(ball->GetComponent<RigidBody>()->velocity().y, 0, 0.05f);
}

TEST_F(PhysicsTest, GravityIsTheWorldsAndABodyMayIgnoreIt) {
  Object* ball = Ball("Ball", {0, 0, 0}, 0.25f);
  Object* balloon = Ball("Balloon", {5, 0, 0}, 0.25f);
  balloon->GetComponent<RigidBody>()->useGravity = false;
  physics.Step(kDt);
  EXPECT_NEAR(ball->GetComponent<RigidBody>()->velocity().y, -9.81f * kDt, 1e-5f);
  physics.SetGravity({0, -1, 0});
  physics.Step(kDt);
  EXPECT_NEAR(ball->GetComponent<RigidBody>()->velocity().y, -10.81f * kDt, 1e-5f);
  EXPECT_EQ(balloon->GetComponent<RigidBody>()->velocity(), Vec3::Zero());
  EXPECT_EQ(balloon->transform().position(), Vec3(5, 0, 0));
}

TEST_F(PhysicsTest, AChangedSettingWakesASleepingBody) {
  Object* ball = Ball("Ball", {0, 0, 0}, 0.25f);
  auto* rb = ball->GetComponent<RigidBody>();
  rb->useGravity = false;
  Steps(200);
  ASSERT_TRUE(rb->IsSleeping());
  rb->useGravity = true;
  Steps(10);
  EXPECT_LT(ball->transform().position().y, -0.1f);
}

TEST_F(PhysicsTest, ABodySwitchedOffLeavesItsCollidersStaticUntilSwitchedOn) {
  Object* ball = Ball("Ball", {0, 0, 0}, 0.25f);
  auto* rb = ball->GetComponent<RigidBody>();
  EXPECT_EQ(rb->collider(), ball->GetComponent<SphereCollider>());
  EXPECT_EQ(ball->GetComponent<SphereCollider>()->attachedRigidbody(), rb);
  rb->SetEnabled(false);
  EXPECT_EQ(rb->collider(), nullptr);
  EXPECT_EQ(ball->GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
  Steps(10);
  EXPECT_EQ(ball->transform().position(), Vec3::Zero());
  rb->SetEnabled(true);
  Steps(10);
  EXPECT_LT(ball->transform().position().y, -0.1f);
}

TEST_F(PhysicsTest, ForceModesChangeTheVelocityOnTheNextStep) {
  struct Case {
    RigidBody::ForceMode mode;
    float vx;
  } cases[] = {
      {RigidBody::ForceMode::kForce, 10 * 0.02f / 2},  // over one fixed step, per unit mass
      {RigidBody::ForceMode::kAcceleration, 10 * 0.02f},
      {RigidBody::ForceMode::kImpulse, 10 / 2.0f},
      {RigidBody::ForceMode::kVelocityChange, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Object* ball = Ball("Ball", {0, 0, 0}, 0.25f);
    auto* rb = ball->GetComponent<RigidBody>();
    rb->mass = 2;
    rb->useGravity = false;
    rb->AddForce({10, 0, 0}, c.mode);
    rb->AddForce({10, 0, 0}, c.mode);  // forces add up
    EXPECT_NEAR(rb->velocity().x, 2 * c.vx, 1e-5f);
    physics.Step(kDt);
    EXPECT_NEAR(rb->velocity().x, 2 * c.vx, 1e-5f);
    EXPECT_NEAR(ball->transform().position().x, 2 * c.vx * kDt, 1e-5f);
    physics.Step(kDt);  // applied once, not every step
    EXPECT_NEAR(rb->velocity().x, 2 * c.vx, 1e-5f);
    world.DestroyImmediate(ball);
  }
}

TEST_F(PhysicsTest, DragShrinksTheVelocityEachStep) {
  Object* ball = Ball("Ball", {0, 0, 0}, 0.25f);
  auto* rb = ball->GetComponent<RigidBody>();
  rb->useGravity = false;
  rb->drag = 5;
  rb->SetVelocity({10, 0, 0});
  physics.Step(kDt);
  EXPECT_NEAR(rb->velocity().x, 10 / (1 + 5 * kDt), 1e-3f);
}

// A velocity or force that is not finite is refused (an assertion in debug
// builds): the body keeps moving as it did.
TEST_F(PhysicsTest, NonFiniteVelocitiesAndForcesAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    std::function<void(RigidBody&)> write;
  } writes[] = {
      {"SetVelocity",
       [&](RigidBody& rb) {
         rb.SetVelocity({nan, 0, 0});
       }},
      {"SetAngularVelocity",
       [&](RigidBody& rb) {
         rb.SetAngularVelocity({0, inf, 0});
       }},
      {"AddForce",
       [&](RigidBody& rb) {
         rb.AddForce({0, 0, -inf}, RigidBody::ForceMode::kImpulse);
       }},
  };
  for (const auto& w : writes) {
    SCOPED_TRACE(w.name);
    Object* ball = Ball(w.name, {0, 0, 0}, 0.25f);
    auto* rb = ball->GetComponent<RigidBody>();
    rb->useGravity = false;
    rb->SetVelocity({1, 0, 0});
    EXPECT_DEBUG_DEATH(w.write(*rb), "not finite");
    physics.Step(kDt);
    EXPECT_NEAR(ball->transform().position().x, 0.02f, 1e-5f);
    EXPECT_NEAR(ball->transform().position().z, 0, 1e-5f);
    EXPECT_TRUE(IsFinite(ball->transform().rotation()));
    world.DestroyImmediate(ball);
  }
}

TEST_F(PhysicsTest, WritingTheTransformOfADynamicBodyTeleportsItKeepingItsVelocity) {
  Object* ball = Ball("Ball", {0, 0, 0}, 0.25f);
  auto* rb = ball->GetComponent<RigidBody>();
  rb->useGravity = false;
  rb->SetVelocity({1, 0, 0});
  Steps(5);
  ball->transform().SetPosition({0, 0, 5});
  physics.Step(kDt);
  EXPECT_NEAR(ball->transform().position().x, 0.02f, 1e-5f);
  EXPECT_NEAR(ball->transform().position().z, 5, 1e-5f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
}

TEST_F(PhysicsTest, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Object* pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
  auto& kin = pusher->AddComponent<RigidBody>();
  kin.isKinematic = true;
  Object* ball = Ball("Ball", {0, 0.25f, 0}, 0.25f);
  Steps(10);
  EXPECT_EQ(pusher->transform().position(), Vec3(-2, 0.5f, 0));  // no gravity on it
  for (int i = 0; i < 50; ++i) {
    pusher->transform().SetPosition({-2 + 0.05f * i, 0.5f, 0});
    physics.Step(kDt);
  }
  EXPECT_GT(ball->transform().position().x, 0.2f);
  EXPECT_NEAR(kin.velocity().x, 0.05f / kDt, 1e-3f);  // how it was moved

  // Switched to dynamic it falls onto the floor; back to kinematic it stays
  // where it is.
  pusher->transform().SetPosition({5, 3, 5});
  kin.isKinematic = false;
  Steps(100);
  EXPECT_NEAR(pusher->transform().position().y, 0.5f, 0.02f);
  kin.isKinematic = true;
  pusher->transform().SetPosition({5, 3, 5});
  Steps(20);
  EXPECT_EQ(pusher->transform().position(), Vec3(5, 3, 5));
}

TEST_F(PhysicsTest, AFastBodyStopsAtAThinWall) {
  // 100 m/s is two metres a step against a wall 0.1 thick.
  for (bool continuous : {true, false}) {
    SCOPED_TRACE(continuous);
    Object* wall = Box("Wall", {0, 0, 5}, {4, 4, 0.1f}, 8);
    Object* ball = Ball("Ball", {0, 0, 0}, 0.05f);
    auto* rb = ball->GetComponent<RigidBody>();
    rb->useGravity = false;
    rb->continuous = continuous;
    rb->SetVelocity({0, 0, 100});
    Steps(20);
    if (continuous)
      EXPECT_LT(ball->transform().position().z, 5);
    else  // what the swept test is for
      EXPECT_GT(ball->transform().position().z, 5);
    world.DestroyImmediate(ball);
    world.DestroyImmediate(wall);
  }
}

TEST_F(PhysicsTest, FrozenRotationKeepsABodyUpright) {
  for (bool frozen : {true, false}) {
    SCOPED_TRACE(frozen);
    Object* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Object* box = Box("Crate", {0, 1, 0}, {1, 1, 1});
    box->transform().SetEulerAngles({0, 0, 30});
    Quat start = box->transform().rotation();
    box->AddComponent<RigidBody>().freezeRotation = frozen;
    Steps(100);
    float turned = Angle(box->transform().rotation(), start);
    if (frozen)
      EXPECT_EQ(box->transform().rotation(), start);
    else
      EXPECT_GT(turned, 10);  // toppled onto a face
    world.DestroyImmediate(box);
    world.DestroyImmediate(floor);
  }
}

// The item in the hand: kinematic, a trigger, a child of the moving hand,
// pushing nothing; dropped: dynamic again where it was.
TEST_F(PhysicsTest, AnItemTakenIntoTheHandAndDroppedKeepsItsWorldPlacement) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Object* player = world.CreateObject("Player");
  player->transform().SetPosition({0, 1, 0});
  player->AddComponent<CapsuleCollider>().height = 2;
  auto& body = player->AddComponent<RigidBody>();
  body.freezeRotation = true;
  body.useGravity = false;
  Object* hand = world.CreateObject("Hand", player);
  hand->transform().SetLocalPosition({0.3f, 0.4f, 0.3f});
  hand->transform().SetLocalEulerAngles({0, 45, 0});
  Object* shelf = world.CreateObject("Items");
  Object* item = Box("Item", {3, 0.1f, 0}, {0.2f, 0.2f, 0.2f}, 0, shelf);
  auto& rb = item->AddComponent<RigidBody>();
  Steps(30);
  Vec3 resting = item->transform().position();

  // Take: placed at the hand, parented to it.
  item->GetComponent<BoxCollider>()->isTrigger = true;
  rb.isKinematic = true;
  item->transform().SetPosition(hand->transform().position());
  item->transform().SetRotation(hand->transform().rotation());
  item->transform().SetParent(&hand->transform());
  Steps(10);
  EXPECT_LT(Distance(item->transform().position(), hand->transform().position()), 1e-5f);
  EXPECT_NEAR(player->transform().position().x, 0, 1e-5f);  // inside the player, pushing nothing
  player->transform().SetPosition({1, 1, 1});               // walk: the item moves with the hand
  Steps(1);
  EXPECT_LT(Distance(item->transform().position(), hand->transform().position()), 1e-5f);

  // Drop: under the container, world placement kept, then it falls.
  Vec3 before = item->transform().position();
  Quat turned = item->transform().rotation();
  item->transform().SetParent(&shelf->transform(), true);
  EXPECT_LT(Distance(item->transform().position(), before), 1e-5f);
  EXPECT_LT(Angle(item->transform().rotation(), turned), 0.01f);
  item->GetComponent<BoxCollider>()->isTrigger = false;
  rb.isKinematic = false;
  rb.AddForce({0, 0, 10});
  physics.Step(kDt);
  EXPECT_NEAR(rb.velocity().z, 10 * kDt, 1e-4f);
  Steps(200);
  EXPECT_NEAR(item->transform().position().y, resting.y, 0.02f);
  EXPECT_TRUE(rb.IsSleeping());  // no longer the kinematic that never sleeps
}

TEST_F(PhysicsTest, ACollidersSizeFollowsTheWorldScale) {
  Object* parent = world.CreateObject("Scaled");
  parent->transform().SetLocalScale({2, 2, 2});
  Box("Block", {0, 0, 0}, {1, 1, 1}, 0, parent);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, -5}, {0, 0, 1}, 10, kAllLayers, &hit));
  EXPECT_NEAR(hit.distance, 4, 1e-3f);
  parent->transform().SetLocalScale({4, 4, 4});  // picked up at the next step
  physics.Step(kDt);
  ASSERT_TRUE(physics.Raycast({0, 0, -5}, {0, 0, 1}, 10, kAllLayers, &hit));
  EXPECT_NEAR(hit.distance, 3, 1e-3f);
}

}  // namespace
}  // namespace nocta::test

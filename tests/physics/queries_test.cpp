#include "engine/core/Object.h"
#include "tests/physics/PhysicsFixture.h"

namespace nocta::test {
namespace {

// Along +z from the origin: a thin pane on layer 2 at 1, a trigger at 2, a
// wall on layer 8 at 3, a box on layer 0 at 5 (near faces at those z).
class Corridor : public PhysicsTest {
 protected:
  Corridor() {
    pane = Box("Pane", {0, 0, 1.05f}, {2, 2, 0.1f}, 2);
    trigger = Box("Zone", {0, 0, 2.5f}, {2, 2, 1}, 0);
    trigger->GetComponent<BoxCollider>()->isTrigger = true;
    wall = Box("Wall", {0, 0, 3.5f}, {2, 2, 1}, 8);
    far = Box("Far", {0, 0, 5.5f}, {2, 2, 1}, 0);
    physics.SyncTransforms();
  }
  Collider* C(Object* o) { return o->GetComponent<BoxCollider>(); }
  Object *pane, *trigger, *wall, *far;
};

TEST_F(Corridor, RaycastFindsTheFirstColliderOnTheMask) {
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 10, kAllLayers, &hit));
  EXPECT_EQ(hit.collider, C(pane));
  EXPECT_NEAR(hit.distance, 1, 1e-4f);
  EXPECT_NEAR(hit.point.z, 1, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f);

  // The focus ray's mask: every layer but 2, 10 and 16.
  const uint32_t focus = static_cast<uint32_t>(-66565);
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 2}, 10, focus, &hit));
  EXPECT_EQ(hit.collider, C(wall));  // past the pane, through the trigger
  EXPECT_NEAR(hit.distance, 3, 1e-4f);

  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 10, focus, &hit, QueryTriggers::kHit));
  EXPECT_EQ(hit.collider, C(trigger));

  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 10, focus & ~LayerBit(8), &hit));
  EXPECT_EQ(hit.collider, C(far));
  EXPECT_NEAR(hit.distance, 5, 1e-4f);

  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 2.9f, focus, &hit));
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, -1}, 10, kAllLayers, nullptr));
}

TEST_F(Corridor, ARayFromInsideAColliderPassesOutOfIt) {
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 3.5f}, {0, 0, 1}, 10, kAllLayers, &hit));
  EXPECT_EQ(hit.collider, C(far));
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
}

TEST_F(Corridor, LinecastTellsWhetherTheSegmentIsBlocked) {
  const uint32_t walls = LayerBit(8);
  RaycastHit hit;
  EXPECT_TRUE(physics.Linecast({0, 0, 0}, {0, 0, 4.5f}, walls, &hit));
  EXPECT_EQ(hit.collider, C(wall));
  EXPECT_FALSE(physics.Linecast({0, 0, 0}, {0, 0, 2.9f}, walls));  // stops short
  EXPECT_FALSE(physics.Linecast({0, 0, 0}, {0, 0, 4.5f}, LayerBit(9)));
  EXPECT_FALSE(physics.Linecast({0, 0, 4.2f}, {0, 0, 4.8f}, walls));  // starts inside it
}

TEST_F(Corridor, QueriesSkipCollidersSwitchedOffAndSeeMovedOnesAfterAStep) {
  C(wall)->SetEnabled(false);
  EXPECT_FALSE(physics.Linecast({0, 0, 0}, {0, 0, 4.5f}, LayerBit(8)));
  C(wall)->SetEnabled(true);
  EXPECT_TRUE(physics.Linecast({0, 0, 0}, {0, 0, 4.5f}, LayerBit(8)));
  wall->transform().SetPosition({5, 0, 3.5f});
  physics.Step(kDt);
  EXPECT_FALSE(physics.Linecast({0, 0, 0}, {0, 0, 4.5f}, LayerBit(8)));
  EXPECT_TRUE(physics.Linecast({5, 0, 0}, {5, 0, 4.5f}, LayerBit(8)));
}

// The focus ray: a sphere of radius 0.05 swept 2 units from the eye.
TEST_F(PhysicsTest, SphereCastReachesItsRadiusPastTheDistance) {
  struct Case {
    float face;  // distance of the target's near face
    bool found;
  } cases[] = {{1.5f, true}, {2.04f, true}, {2.1f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    Object* target = Box("Item", {0, 0, c.face + 0.1f}, {0.2f, 0.2f, 0.2f});
    physics.SyncTransforms();
    RaycastHit hit;
    EXPECT_EQ(physics.SphereCast({0, 0, 0}, 0.05f, {0, 0, 1}, 2, kAllLayers, &hit), c.found);
    if (c.found) {
      EXPECT_EQ(hit.collider, target->GetComponent<BoxCollider>());
      EXPECT_NEAR(hit.distance, c.face - 0.05f, 1e-3f);
      EXPECT_NEAR(hit.point.z, c.face, 1e-3f);
    }
    world.DestroyImmediate(target);
  }
}

TEST_F(PhysicsTest, SphereCastFromInsideThePlayersBodyFindsWhatIsInFront) {
  Object* player = world.CreateObject("Player");
  player->transform().SetPosition({0, 1, 0});
  player->AddComponent<CapsuleCollider>().height = 2;
  player->AddComponent<RigidBody>();
  Object* item = Box("Item", {0, 1.65f, 1.1f}, {0.2f, 0.2f, 0.2f});
  Object* behind = Box("Behind", {0, 1.65f, -1.1f}, {0.2f, 0.2f, 0.2f});
  physics.SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(physics.SphereCast({0, 1.65f, 0}, 0.05f, {0, 0, 1}, 2, kAllLayers, &hit));
  EXPECT_EQ(hit.collider, item->GetComponent<BoxCollider>());
  EXPECT_NEAR(hit.distance, 0.95f, 1e-3f);
  EXPECT_TRUE(physics.SphereCast({0, 1.65f, 0}, 0.05f, {0, 0, 1}, 0.96f, kAllLayers, nullptr));
  EXPECT_FALSE(physics.SphereCast({0, 1.65f, 0}, 0.05f, {0, 0, 1}, 0.94f, kAllLayers, nullptr));
  // The first thing the sphere meets, of several on its way.
  behind->transform().SetPosition({0, 1.65f, 0.7f});
  physics.SyncTransforms();
  ASSERT_TRUE(physics.SphereCast({0, 1.65f, 0}, 0.05f, {0, 0, 1}, 2, kAllLayers, &hit));
  EXPECT_EQ(hit.collider, behind->GetComponent<BoxCollider>());
}

}  // namespace
}  // namespace nocta::test

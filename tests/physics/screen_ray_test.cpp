// A tap's ray: from the camera through a point of its viewport, into the
// physics world.
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "tests/physics/PhysicsFixture.h"

namespace nocta::test {
namespace {

TEST(ViewportRay, PassesThroughThePointThatProjectsThere) {
  World world;
  Object* eye = world.CreateObject("Eye");
  eye->transform().SetPosition({1, 2, 3});
  eye->transform().SetEulerAngles({20, 130, 0});
  auto& camera = eye->AddComponent<Camera>();
  camera.fieldOfView = 50;
  const float aspect = 16.0f / 9;
  for (Vec3 local : {Vec3{1, 0.5f, 5}, Vec3{-2, -1, 4}, Vec3{0.3f, 1.2f, 2}}) {
    SCOPED_TRACE(local.x);
    Vec3 target = eye->transform().TransformPoint(local);
    Vec3 v = camera.WorldToViewportPoint(target, aspect);
    ASSERT_GT(v.z, 0);  // in front
    Ray ray = camera.ViewportPointToRay({v.x, v.y}, aspect);
    EXPECT_EQ(ray.origin, eye->transform().position());
    float along = Dot(target - ray.origin, ray.direction);
    EXPECT_LT(Distance(ray.GetPoint(along), target), 1e-4f);
  }
  Ray centre = camera.ViewportPointToRay({0.5f, 0.5f}, aspect);
  EXPECT_LT(Distance(centre.direction, eye->transform().forward()), 1e-6f);
}

TEST_F(PhysicsTest, ATapAtTheTopRightFindsWhatIsDrawnThere) {
  Object* eye = world.CreateObject("Eye");
  auto& camera = eye->AddComponent<Camera>();
  camera.fieldOfView = 90;  // at distance 2 the view spans ±2 up and ±2 × aspect across
  Object* target = Box("Target", {3, 1.5f, 2}, {0.4f, 0.4f, 0.4f});
  physics.SyncTransforms();
  RaycastHit hit;
  // (3, 1.5) at depth 2 with aspect 2 is 3 / 4 of the half-width right and
  // 1.5 / 2 of the half-height up.
  ASSERT_TRUE(
      physics.Raycast(camera.ViewportPointToRay({0.875f, 0.875f}, 2), 10, kAllLayers, &hit));
  EXPECT_EQ(hit.collider, target->GetComponent<BoxCollider>());
  EXPECT_FALSE(physics.Raycast(camera.ViewportPointToRay({0.5f, 0.875f}, 2), 10, kAllLayers, &hit));
}

}  // namespace
}  // namespace nocta::test

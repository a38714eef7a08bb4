#ifdef NOCTA_RENDER_TESTS
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"

using namespace nocta;

namespace {

Vec3 Ndc(const Matrix4& m, Vec3 p) {
  Vec4 c = m * Vec4{p.x, p.y, p.z, 1};
  return {c.x / c.w, c.y / c.w, c.z / c.w};
}

struct CameraFixture : ::testing::Test {
  Engine engine;
  Camera* camera = nullptr;
  void SetUp() override {
    Object* o = engine.world().CreateObject("Eye");
    camera = &o->AddComponent<Camera>();
    camera->nearClip = 0.5f;
    camera->farClip = 50;
    camera->fieldOfView = 90;
  }
  void Place(Vec3 at, Vec3 euler) {
    camera->transform().SetPosition(at);
    camera->transform().SetEulerAngles(euler);
  }
  Vec3 Project(Vec3 world) const {
    return Ndc(camera->ProjectionMatrix(1) * camera->ViewMatrix(), world);
  }
};

}  // namespace

// The world looks along +z with x right and y up; OpenGL's clip space
// must see near at depth -1, far at +1, right as +x and up as +y.
TEST_F(CameraFixture, LeftHandedViewMapsToClipSpace) {
  Place({0, 0, 0}, {0, 0, 0});
  EXPECT_NEAR(Project({0, 0, 0.5f}).z, -1, 1e-5f);
  EXPECT_NEAR(Project({0, 0, 50}).z, 1, 1e-4f);
  EXPECT_NEAR(Project({1, 0, 1}).x, 1, 1e-5f);    // 90° field: the right edge at x = z
  EXPECT_NEAR(Project({0, -1, 1}).y, -1, 1e-5f);  // and the bottom edge at y = -z
  Vec4 behind = camera->ProjectionMatrix(1) * camera->ViewMatrix() * Vec4{0, 0, -3, 1};
  EXPECT_LT(behind.w, 0);
  // Depth grows with distance, so nearer surfaces win the depth test.
  EXPECT_LT(Project({0, 0, 2}).z, Project({0, 0, 3}).z);
}

// Turning the camera follows the world's Euler conventions: a positive yaw
// turns right, a positive pitch looks down.
TEST_F(CameraFixture, TurnedCameraSeesWhatItFaces) {
  Place({2, 1, 3}, {0, 90, 0});  // facing +x
  Vec3 ahead = camera->WorldToViewportPoint({7, 1, 3}, 1);
  EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
  EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
  EXPECT_NEAR(ahead.z, 5, 1e-4f);
  EXPECT_LT(camera->WorldToViewportPoint({7, 1, 5}, 1).x, 0.5f);  // +z is now on the left
  Place({0, 0, 0}, {30, 0, 0});
  Vec3 below = camera->WorldToViewportPoint({0, -std::tan(30 * kDeg2Rad), 1}, 1);
  EXPECT_NEAR(below.x, 0.5f, 1e-5f);
  EXPECT_NEAR(below.y, 0.5f, 1e-5f);
  EXPECT_LT(camera->WorldToViewportPoint({0, 1, 1}, 1).z, 2);
}

// Faces are wound outwards in the world's axes, and the renderer culls
// with clockwise fronts: a face turned to the camera must reach the
// screen clockwise, one turned away anticlockwise.
TEST_F(CameraFixture, OutwardFacesReachTheScreenClockwise) {
  Place({0, 0, 0}, {0, 0, 0});
  auto screenArea = [&](const MeshData& m, Vec3 offset) {
    Vec3 a = Project(m.vertices[m.indices[0]].position + offset);
    Vec3 b = Project(m.vertices[m.indices[1]].position + offset);
    Vec3 c = Project(m.vertices[m.indices[2]].position + offset);
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);  // > 0: anticlockwise
  };
  MeshData facing = MeshBuilder::Quad(1, 1);  // normal -z, towards the camera
  EXPECT_LT(screenArea(facing, {0, 0, 5}), 0);
  MeshData floor = MeshBuilder::Plane(1, 1);  // normal +y: seen from below it faces away
  EXPECT_GT(screenArea(floor, {0, 1, 5}), 0);
}

TEST(Matrix4, InverseUndoesPlacement) {
  Matrix4 m = Matrix4::TRS({1, -2, 3}, Quat::Euler(20, 130, -40), {2, 0.5f, 3});
  Matrix4 id = m * m.Inverse();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.at(r, c), r == c ? 1 : 0, 1e-5f);
  Vec3 p{0.3f, 4, -1};
  Vec3 back =
      Matrix4::View({1, -2, 3}, Quat::Euler(20, 130, -40))
          .TransformPoint(
              Matrix4::TRS({1, -2, 3}, Quat::Euler(20, 130, -40), {1, 1, 1}).TransformPoint(p));
  EXPECT_NEAR(Distance(back, p), 0, 1e-5f);
}

#endif  // NOCTA_RENDER_TESTS

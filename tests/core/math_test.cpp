#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace nocta;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

// The world's rotation conventions: positive pitch looks down, positive yaw
// turns right, roll is applied first.
TEST(Math, EulerConventions) {
  ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), {0, -1, 0});
  ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), {1, 0, 0});
  ExpectNear(Quat::Euler(0, 0, 90) * Vec3::Right(), {0, 1, 0});
  // Yaw after pitch: looking down then turning right still looks down.
  Vec3 f = Quat::Euler(30, 90, 0) * Vec3::Forward();
  EXPECT_LT(f.y, -0.4f);
  EXPECT_GT(f.x, 0.8f);
}

TEST(Math, EulerReadBackIsIn0To360) {
  struct Case {
    Vec3 in, out;
  };
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}}, {{-5, 0, 0}, {355, 0, 0}},    {{0, -90, 0}, {0, 270, 0}},
      {{0, 450, 0}, {0, 90, 0}},    {{60, 200, 0}, {60, 200, 0}},
  };
  for (const auto& c : cases) ExpectNear(Quat::Euler(c.in).EulerAngles(), c.out, 1e-2f);
}

TEST(Math, LookRotationAndSlerp) {
  Quat q = Quat::LookRotation({1, 0, 0});
  ExpectNear(q * Vec3::Forward(), {1, 0, 0});
  ExpectNear(q * Vec3::Up(), {0, 1, 0});
  Quat half = Slerp(Quat::Identity(), q, 0.5f);
  ExpectNear(half.EulerAngles(), {0, 45, 0}, 1e-2f);
  EXPECT_NEAR(Angle(Quat::Identity(), q), 90, 1e-2f);
}

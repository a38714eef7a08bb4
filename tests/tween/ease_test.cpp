// Easing curves: their shape, their names, and the fallback for a bad name.
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/Log.h"

using namespace nocta;

namespace {
struct Point {
  Ease ease;
  float t, expected;
};
// The InOut quadratic and cubic rows take a point on each side of the middle, since at 0.5 a
// symmetric curve gives 0.5 whatever its power. InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and at
// 0.75 it mirrors to 1 - 0.0625 = 0.9375.
const Point kPoints[] = {
    {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InOutSine, 0.5f, 0.5f},
};
}  // namespace

TEST(Ease, KnownPoints) {
  for (const Point& p : kPoints)
    EXPECT_NEAR(Eased(p.ease, p.t), p.expected, 1e-6f) << EaseName(p.ease) << " at " << p.t;
}

TEST(Ease, EveryCurveRunsFromZeroToOneWithoutTurningBack) {
  // The loop has no upper bound: it stops at the first value whose name is "?". The curves must
  // therefore be numbered from 0 without gaps, or those after a gap go untested.
  for (int i = 0;; ++i) {
    auto e = static_cast<Ease>(i);
    auto name = EaseName(e);
    if (name == "?") break;
    ASSERT_EQ(EaseFromName(name), e) << name;
    EXPECT_NEAR(Eased(e, 0), 0, 1e-6f) << name;
    EXPECT_NEAR(Eased(e, 1), 1, 1e-6f) << name;
    float last = 0;
    for (int k = 1; k <= 100; ++k) {
      float v = Eased(e, k / 100.0f);
      EXPECT_GE(v, last - 1e-6f) << name << " at " << k;
      last = v;
    }
  }
  EXPECT_EQ(Eased(Ease::InQuad, 2), 1);  // progress past the end is clamped
}

struct EaseByName : test::TweenFixture {};

TEST_F(EaseByName, NameDefaultAndUnknownName) {
  float named = 0, byDefault = 0, unknown = 0;
  auto make = [&](float& v) {
    return &tweens.Float([&v] { return v; }, [&v](float x) { v = x; }, 1, 1);
  };
  make(named)->SetEase("InCubic");
  make(byDefault);
  // Logging is forced on and stderr captured before the bad name is set, so the message can be
  // searched for that name.
  Log::Force(true);
  testing::internal::CaptureStderr();
  Tween* bad = make(unknown);
  bad->SetEase("InOutBogus");
  std::string err = testing::internal::GetCapturedStderr();
  Log::Force(false);
  EXPECT_NE(err.find("InOutBogus"), std::string::npos) << err;
  EXPECT_EQ(bad->ease(), Ease::OutQuad);
  Frames(2);  // half way
  // Progress is 0.5, so InCubic gives 0.5^3 = 0.125 and OutQuad gives 1 - 0.5^2 = 0.75.
  EXPECT_FLOAT_EQ(named, 0.125f);
  EXPECT_FLOAT_EQ(byDefault, 0.75f);  // OutQuad
  EXPECT_FLOAT_EQ(unknown, 0.75f);
}

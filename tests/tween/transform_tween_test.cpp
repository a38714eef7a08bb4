// Transform tweens: moves in world and local space, one-axis moves, the two
// rotation paths, scale, and a target destroyed mid-tween.
#include <gtest/gtest.h>

#include "TweenFixture.h"

using namespace nocta;

namespace {
struct TransformTween : test::TweenFixture {};

// Compares each component within 1e-4, leaving room for the rounding of parent transforms.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}
}  // namespace

TEST_F(TransformTween, WorldAndLocalMovesUnderAParent) {
  Transform& parent = NewTransform("parent");
  parent.SetPosition({10, 0, 0});
  parent.SetLocalScale({2, 2, 2});
  Transform& a = engine.world().CreateObject("a", &parent.object())->transform();
  Transform& b = engine.world().CreateObject("b", &parent.object())->transform();
  tweens.Move(a, {10, 4, 0}, 1).SetEase(Ease::Linear);
  tweens.LocalMove(b, {0, 4, 0}, 1).SetEase(Ease::Linear);
  Frames(2);
  ExpectNear(a.position(), {10, 2, 0}, "world move, half way");
  ExpectNear(b.localPosition(), {0, 2, 0}, "local move, half way");
  Frames(2);
  // The parent sits at x = 10 with scale 2, so the same number 4 means different things: a world
  // height of 4 is 2 locally for a, and a local height of 4 is 8 in the world for b.
  ExpectNear(a.position(), {10, 4, 0}, "world move");
  ExpectNear(a.localPosition(), {0, 2, 0}, "world move seen locally");
  ExpectNear(b.position(), {10, 8, 0}, "local move seen in the world");
}

TEST_F(TransformTween, OneAxisMovesRunTogether) {
  Transform& t = NewTransform();
  t.SetLocalPosition({1, 2, 3});
  tweens.LocalMoveX(t, 5, 1).SetEase(Ease::Linear);
  tweens.LocalMoveY(t, 6, 0.5f).SetEase(Ease::Linear);
  tweens.LocalMoveZ(t, 7, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(2);
  // All three tweens write to one position, so each may touch just its own axis. At 0.5 s x is
  // half way from 1 to 5, y has finished at 6, and z has just come out of its delay and is still
  // at 3.
  ExpectNear(t.localPosition(), {3, 6, 3}, "half way");
  Frames(2);
  ExpectNear(t.localPosition(), {5, 6, 5}, "x done");
  Frames(2);
  ExpectNear(t.localPosition(), {5, 6, 7}, "all done");
}

TEST_F(TransformTween, RotationPaths) {
  struct Case {
    const char* name;
    Vec3 from, to;
    RotationPath path;
    Quat halfWay;
  };
  // Per axis, each angle turns by its wrapped difference: 350 to 10 is +20, so half way is 360,
  // the identity. From 10 to -150 is -160, so half way is -70, and 370 counts as 10, so half way
  // is 5.
  const Case cases[] = {
      // Both paths take the short way across 0 / 360.
      {"yaw 350 to 10, shortest", {0, 350, 0}, {0, 10, 0}, RotationPath::Shortest, Quat()},
      {"yaw 350 to 10, per axis", {0, 350, 0}, {0, 10, 0}, RotationPath::PerAxis, Quat()},
      {"roll 10 to -150, per axis",
       {0, 0, 10},
       {0, 0, -150},
       RotationPath::PerAxis,
       Quat::Euler(0, 0, -70)},
      {"yaw 0 to 370, per axis",
       {0, 0, 0},
       {0, 370, 0},
       RotationPath::PerAxis,
       Quat::Euler(0, 5, 0)},
      // With two axes turning the paths differ: per axis goes through the
      // halved angles, the shortest through the halved single turn.
      {"pitch and yaw, per axis",
       {0, 0, 0},
       {60, 90, 0},
       RotationPath::PerAxis,
       Quat::Euler(30, 45, 0)},
      {"pitch and yaw, shortest",
       {0, 0, 0},
       {60, 90, 0},
       RotationPath::Shortest,
       Slerp(Quat(), Quat::Euler(60, 90, 0), 0.5f)},
  };
  // Checks the table itself: unless the two half-way rotations are further apart than the 0.05
  // tolerance below, the last two cases could not tell the paths apart.
  ASSERT_GT(Angle(Quat::Euler(30, 45, 0), Slerp(Quat(), Quat::Euler(60, 90, 0), 0.5f)), 2);
  for (const Case& c : cases) {
    Transform& t = NewTransform(c.name);
    t.SetLocalEulerAngles(c.from);
    tweens.LocalRotate(t, c.to, 1, c.path).SetEase(Ease::Linear);
    Frames(2);
    // Rotations are compared by the angle between them, because different Euler angles, such as
    // yaw 370 and yaw 10, can mean the same rotation.
    EXPECT_LT(Angle(t.localRotation(), c.halfWay), 0.05f) << c.name;
    // The shortest path also has to turn at an even rate: at half time the angle from the start is
    // half of the whole turn.
    if (c.path == RotationPath::Shortest) {
      float whole = Angle(Quat::Euler(c.from), Quat::Euler(c.to));
      EXPECT_NEAR(Angle(Quat::Euler(c.from), t.localRotation()), whole / 2, 0.05f) << c.name;
    }
    Frames(2);
    EXPECT_LT(Angle(t.localRotation(), Quat::Euler(c.to)), 0.05f) << c.name;
  }
}

TEST_F(TransformTween, WorldRotationUnderATurnedParent) {
  Transform& parent = NewTransform("parent");
  parent.SetEulerAngles({0, 90, 0});
  Transform& child = engine.world().CreateObject("child", &parent.object())->transform();
  // The ease is left at its default because just the end is checked. Under a parent turned by 90,
  // a world yaw of 180 needs a local yaw of 90.
  tweens.Rotate(child, {0, 180, 0}, 1);
  Frames(4);
  EXPECT_LT(Angle(child.rotation(), Quat::Euler(0, 180, 0)), 0.05f);
  EXPECT_LT(Angle(child.localRotation(), Quat::Euler(0, 90, 0)), 0.05f);
}

TEST_F(TransformTween, ScaleFromItsCurrentScale) {
  Transform& t = NewTransform();
  t.SetLocalScale({1, 2, 4});
  tweens.Scale(t, Vec3{3, 2, 0}, 1).SetEase(Ease::Linear);
  Frames(2);
  ExpectNear(t.localScale(), {2, 2, 2}, "half way");
  Frames(2);
  tweens.Scale(t, 5, 1).SetEase(Ease::Linear);
  Frames(2);
  // The second tween starts from {3, 2, 0}, where the first one ended, and a single number is the
  // target for all three axes: half way to 5 is {4, 3.5, 2.5}.
  ExpectNear(t.localScale(), {4, 3.5f, 2.5f}, "uniform, from where the first one ended");
}

TEST_F(TransformTween, DestroyedTargetEndsQuietly) {
  Object* o = engine.world().CreateObject("doomed");
  Object* waiting = engine.world().CreateObject("waiting");
  int completions = 0;
  tweens.LocalMoveX(o->transform(), 5, 1).OnComplete([&] { ++completions; });
  tweens.Scale(waiting->transform(), 2, 1).SetDelay(2).OnComplete([&] { ++completions; });
  Frames(1);
  engine.world().Destroy(o);        // at the end of the next frame
  engine.world().Destroy(waiting);  // still in its delay
  Frames(2);
  // The second tween would have waited until 2 s, yet it is gone by 0.75 s, so a lost target ends
  // a tween during its delay too.
  EXPECT_EQ(tweens.activeCount(), 0u);
  // Together with the earlier frames this makes 3.75 s, past the 3 s at which the delayed tween
  // would have completed.
  Frames(12);
  EXPECT_EQ(completions, 0);
  tweens.CompleteAll();  // nothing left to complete
  EXPECT_EQ(completions, 0);
}

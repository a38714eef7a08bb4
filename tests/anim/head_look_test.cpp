// Head aim: the bend's share, dead zone and limits, its spread over a
// chain, the held joints, the pause, and its place after the animation.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/AnimClip.h"
#include "engine/anim/Animator.h"
#include "game/enemy/HeadLookController.h"

using namespace nocta;

namespace {

// Of a bone's world forward: the yaw (right positive) and the elevation.
float Yaw(Object* o) {
  Vec3 f = o->transform().forward();
  return std::atan2(f.x, f.z) * kRad2Deg;
}
float Elevation(Object* o) { return std::asin(o->transform().forward().y) * kRad2Deg; }

struct HeadLookTest : ::testing::Test {
  Engine engine;

  // A figure at the origin facing +z, its bones stacked straight up
  // (y 1.2, +0.3, +0.2 ...), so turning about the vertical moves no head;
  // one chain from the first bone to the last.
  struct Rig {
    Object* figure;
    std::vector<Object*> bones;
    HeadLookController* look;
    Object* head() const { return bones.back(); }
  };
  Rig MakeRig(int boneCount, bool overrideAnimation = true) {
    Rig r;
    r.figure = engine.world().CreateObject("Figure");
    Object* parent = r.figure;
    for (int i = 0; i < boneCount; ++i) {
      parent = engine.world().CreateObject("Bone" + std::to_string(i), parent);
      parent->transform().SetLocalPosition({0, i == 0 ? 1.2f : 0.25f, 0});
      r.bones.push_back(parent);
    }
    r.look = &r.figure->AddComponent<HeadLookController>();
    r.look->overrideAnimation = overrideAnimation;
    BendingSegment s;
    s.firstTransform = r.bones.front();
    s.lastTransform = r.bones.back();
    r.look->segments.push_back(s);
    return r;
  }
  // A target 4 units from the head, `yaw` to the side and `elevation` up.
  static void Aim(Rig& r, float yaw, float elevation = 0) {
    float y = yaw * kDeg2Rad, e = elevation * kDeg2Rad;
    r.look->target = r.head()->transform().position() +
                     Vec3{std::sin(y) * std::cos(e), std::sin(e), std::cos(y) * std::cos(e)} * 4;
  }
  // An animator that poses the bones of `paths` every frame, as a
  // character's clips do, so the bend is laid on a fresh pose each frame:
  // the first turned by `firstYaw`, the others straight.
  std::unique_ptr<AnimClip> Animate(Rig& r, const std::vector<std::string>& paths,
                                    float firstYaw = 0) {
    std::string tracks;
    for (auto& p : paths)
      tracks += std::string(tracks.empty() ? "" : ",") + R"({"path": ")" + p +
                R"(", "keys": [{"time": 0, "rotation": [0, )" +
                std::to_string(tracks.empty() ? firstYaw : 0) + ", 0]}]}";
    auto clip =
        AnimClip::Parse(Json::parse(R"({"length": 1, "loop": true, "tracks": [)" + tracks + "]}"),
                        "Rest", "Rest.json");
    r.figure->AddComponent<Animator>().states.push_back(
        {"Idle", "isIdle", ClipRef{clip.get()}, 0.2f, 1});
    return clip;
  }
  // Long enough for the easing to settle.
  void Settle(int frames = 600) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60);
  }
};

// The defaults: share 0.6, keep within 30 of the target, at most 80.
TEST_F(HeadLookTest, SettlesAtTheShareOfTheAngleWithinItsLimits) {
  struct Case {
    float yaw, elevation, threshold;
    float bentYaw, bentElevation;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},       // straight ahead: no bend
      {50, 0, 0, 30, 0},     // 0.6 × 50 = 30, more than 50 - 30
      {100, 0, 0, 70, 0},    // 100 - 30, more than 0.6 × 100
      {150, 0, 0, 80, 0},    // clamped at the largest bend
      {-100, 0, 0, -70, 0},  // the other way
      {0, 50, 0, 0, 30},     // up
      {0, -60, 0, 0, -36},   // down
      {8, 0, 10, 0, 0},      // inside the dead zone
      {25, 0, 10, 9, 0},     // 0.6 × (25 - 10)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << ", elevation " << c.elevation
                                    << ", threshold " << c.threshold);
    Rig r = MakeRig(2);
    r.look->segments[0].thresholdAngleDifference = c.threshold;
    Aim(r, c.yaw, c.elevation);
    Settle();
    EXPECT_NEAR(Yaw(r.head()), c.bentYaw, 1e-2);
    EXPECT_NEAR(Elevation(r.head()), c.bentElevation, 1e-2);
    engine.world().DestroyImmediate(r.figure);
  }
}

// The turn eases in at `responsiveness` a second rather than jumping.
TEST_F(HeadLookTest, EasesTowardsTheBend) {
  Rig r = MakeRig(2);
  Aim(r, 50);
  engine.Frame(0.1f);  // the set-up frame bends too
  EXPECT_NEAR(r.look->segments[0].angleH, 30 * 0.5f, 1e-3);
  engine.Frame(0.1f);
  EXPECT_NEAR(r.look->segments[0].angleH, 30 * 0.75f, 1e-3);
}

// Every bone of a chain takes an equal share: with three bones and effect 1
// each turns by a third of the whole; with effect 0 none turns.
TEST_F(HeadLookTest, SpreadsTheTurnOverTheChainByEffect) {
  for (float effect : {1.0f, 0.5f, 0.0f}) {
    SCOPED_TRACE(effect);
    Rig r = MakeRig(3);
    r.look->effect = effect;
    Aim(r, 100);  // a bend of 70
    Settle();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Yaw(r.bones[i]), 70 * effect * (i + 1) / 3, 1e-2);
    engine.world().DestroyImmediate(r.figure);
  }
}

// A held joint's direction to its first child is blended from the one the
// animation gave it (effect 0: kept) to the one the bend gave it (effect 1).
TEST_F(HeadLookTest, HeldJointsKeepTheirAnimatedDirection) {
  for (float effect : {1.0f, 0.0f}) {
    SCOPED_TRACE(effect);
    Rig r = MakeRig(2, false);
    Object* brim = engine.world().CreateObject("Brim", r.head());
    engine.world().CreateObject("Tip", brim)->transform().SetLocalPosition({0, 0, 0.3f});
    auto clip = Animate(r, {"Bone0", "Bone0/Bone1", "Bone0/Bone1/Brim"});
    r.look->nonAffectedJoints.push_back({brim, effect});
    Aim(r, 100);
    Settle();
    EXPECT_NEAR(Yaw(r.head()), 70, 1e-2);
    EXPECT_NEAR(Yaw(brim), 70 * effect, 1e-2);
    engine.world().DestroyImmediate(r.figure);
  }
}

// With no frame time (time scale 0) the pose is not touched: no bend is laid
// on the pose of the last frame.
TEST_F(HeadLookTest, NoFrameTimeLeavesThePose) {
  Rig r = MakeRig(2, false);
  Aim(r, 50);
  Settle(1);
  float yaw = Yaw(r.head());
  EXPECT_GT(std::fabs(yaw), 1);
  engine.time().timeScale = 0;
  Aim(r, -120);
  Settle(5);
  EXPECT_EQ(Yaw(r.head()), yaw);
}

// The frame's order: the animator poses the body, then the head aim bends
// from that pose. The clip turns the spine 40 to the right; a target 90 to
// the right lies 50 from the animated look, so the neck bends 30 more, every
// frame anew (never piling up), to 70 in the world.
TEST_F(HeadLookTest, BendsThePoseTheAnimationGaveThisFrame) {
  Rig r = MakeRig(3, false);
  BendingSegment& s = r.look->segments[0];
  s.firstTransform = r.bones[1];  // the neck and head; the spine is animated
  auto clip = Animate(r, {"Bone0", "Bone0/Bone1", "Bone0/Bone1/Bone2"}, 40);
  Aim(r, 90);
  Settle();
  EXPECT_NEAR(Yaw(r.bones[0]), 40, 1e-2);
  EXPECT_NEAR(Yaw(r.head()), 70, 1e-2);
  EXPECT_NEAR(s.angleH, 30, 1e-2);
}

}  // namespace

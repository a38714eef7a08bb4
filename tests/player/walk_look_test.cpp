// Walking, looking, crouching, footsteps and the idle hint, counted in
// physics steps.
#include <cmath>

#include "engine/physics/Collision.h"
#include "tests/player/PlayerFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {
struct WalkLook : PlayerFixture {
  // Distance walked in one step, per second.
  float StepSpeed() {
    Vec3 before = player->transform().position();
    Steps(1);
    Vec3 d = player->transform().position() - before;
    return std::sqrt(d.x * d.x + d.z * d.z) / Time::kFixedStep;
  }
  // Contact callbacks as the physics step delivers them.
  void WallContact(int layer, bool staying) {
    Object* wall = engine->world().CreateObject("contact");
    wall->SetLayer(layer);
    Collision c;
    c.collider = &wall->AddComponent<BoxCollider>();
    staying ? pm->CollisionStay(c) : pm->CollisionEnd(c);
    engine->world().DestroyImmediate(wall);
  }
};
}  // namespace

TEST_F(WalkLook, SpeedTableWithTheStickPushedForward) {
  Float();
  Hold("Vertical", 1);
  EXPECT_NEAR(StepSpeed(), 0.8f, 1e-3) << "from the start until a wall contact ends";
  WallContact(0, false);  // other layers change nothing
  EXPECT_NEAR(StepSpeed(), 0.8f, 1e-3);
  WallContact(8, true);
  EXPECT_NEAR(StepSpeed(), 0.5f, 1e-3) << "touching a wall";
  WallContact(8, false);
  // 40 consecutive steps at 1.5, then 2.4 from the 41st on.
  for (int i = 1; i <= 40; ++i) ASSERT_NEAR(StepSpeed(), 1.5f, 1e-3) << "step " << i;
  EXPECT_NEAR(StepSpeed(), 2.4f, 1e-3);
  // One step without the stick resets the acceleration.
  Hold("Vertical", 0);  // its step still walks
  Hold("Vertical", 1);  // its step has no input
  EXPECT_NEAR(StepSpeed(), 1.5f, 1e-3);
  // Touching a wall cancels it too.
  for (int i = 0; i < 45; ++i) StepSpeed();
  WallContact(8, true);
  // The step moves before it resets: its last accelerated step at 0.5 x 1.6.
  EXPECT_NEAR(StepSpeed(), 0.8f, 1e-3);
  EXPECT_EQ(pm->accele, 1);
  EXPECT_NEAR(StepSpeed(), 0.5f, 1e-3);
  // Crouched: 0.5 whatever the wall state.
  WallContact(8, false);
  pm->CrouchOnOff(true);
  for (int i = 0; i < 45; ++i) ASSERT_NEAR(StepSpeed(), 0.5f, 1e-3);
  // Diagonal input adds the parts without normalising.
  pm->CrouchOnOff(false);
  Hold("Horizontal", 1);
  EXPECT_NEAR(StepSpeed(), 1.5f * std::sqrt(2.0f), 1e-3);
}

// A stick written beyond its range (a script, a driver) walks at the
// stick's full speed, and a value that is not finite is not taken.
TEST_F(WalkLook, SticksBeyondTheirRangeWalkAtFullSpeed) {
  const struct {
    float value;
    float speed;
  } cases[] = {{1000, 0.8f}, {1e38f, 0.8f}, {-1e38f, 0.8f}, {NAN, 0}, {INFINITY, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Start();
    Float();
    Hold("Vertical", c.value);
    EXPECT_NEAR(StepSpeed(), c.speed, 1e-3);
    EXPECT_TRUE(std::isfinite(player->transform().position().z));
  }
}

TEST_F(WalkLook, RealWallContactSlowsAndReleases) {
  // A wall just ahead; walking into it is a layer-8 contact.
  Object* wall = engine->world().CreateObject("wall");
  wall->SetLayer(8);
  wall->transform().SetPosition({0, 1, 0.6f});
  wall->AddComponent<BoxCollider>().size = {4, 3, 0.2f};
  Hold("Vertical", 1);
  Steps(40);
  EXPECT_EQ(pm->spdMXAdu, 0.5f);
  EXPECT_LT(player->transform().position().z, 0.3f) << "the wall holds the body";
  Axis("Vertical", -1);
  Steps(20);
  EXPECT_EQ(pm->spdMXAdu, 1.5f);
}

TEST_F(WalkLook, LookingDownSlowsTheWalkAndCrouchedPushesDown) {
  Float();
  Steps(1);
  camera().transform().SetLocalEulerAngles({60, 0, 0});
  pm->camCurrentRot = {60, 0, 0};
  Hold("Vertical", 1);
  EXPECT_NEAR(StepSpeed(), 0.4f, 1e-3) << "half of 0.8";
  float y = player->transform().position().y;
  Steps(1);
  EXPECT_NEAR(player->transform().position().y, y, 1e-5) << "a standing walk stays level";
  pm->CrouchOnOff(true);
  Steps(1);
  EXPECT_NEAR(player->transform().position().y,
              y - 0.5f * std::sin(60 * kDeg2Rad) * Time::kFixedStep, 1e-4);
}

TEST_F(WalkLook, LookSpeedSlowsAfterThirtySteps) {
  Hold("MouseX", 10);
  Steps(30);
  // 30 steps at 120 degrees per second per unit; the yaw is not wrapped.
  EXPECT_NEAR(pm->camCurrentRot.y, 30 * 10 * 120 * Time::kFixedStep, 1e-3);
  EXPECT_NEAR(pm->camCurrentRot.y, 720, 1e-3);
  Steps(1);
  EXPECT_NEAR(pm->camCurrentRot.y, 720 + 10 * 40 * Time::kFixedStep, 1e-3);
  // One step without look input restores the fast speed.
  Hold("MouseX", 0);   // its step still looks
  Hold("MouseX", 10);  // its step has no input
  EXPECT_NEAR(pm->camCurrentRot.y, 736, 1e-3);
  Steps(1);
  EXPECT_NEAR(pm->camCurrentRot.y, 736 + 10 * 120 * Time::kFixedStep, 1e-3);
  EXPECT_NEAR(camera().transform().forward().x, std::sin(760 * kDeg2Rad), 1e-4)
      << "the camera follows the stored yaw";
}

TEST_F(WalkLook, PitchStaysWithinLimits) {
  struct Case {
    float startPitch, mouseY;
    int steps;
    float expected;
  } cases[] = {
      {0, 100, 30, -5},   // looking up stops at -5
      {0, -100, 30, 60},  // looking down stops at 60
      {-10, 0, 1, 60},    // an upward start reads back as 350: the first look clamps it down
      {10, 1, 1, 10 - 40 * Time::kFixedStep},
  };
  for (auto& c : cases) {
    Start();
    Steps(1);
    camera().transform().SetLocalEulerAngles({c.startPitch, 0, 0});
    Vec3 e = camera().transform().localEulerAngles();
    pm->camCurrentRot = {e.x, e.y, 0};
    Axis("MouseY", c.mouseY);
    Hold("MouseX", 0.01f);  // a look, even when MouseY is 0
    Steps(c.steps);
    EXPECT_NEAR(pm->camCurrentRot.x, c.expected, 1e-3) << c.startPitch << " " << c.mouseY;
  }
}

TEST_F(WalkLook, FootstepOnEveryThirtiethStep) {
  Float();
  Hold("Vertical", 1);
  Steps(28);
  Hold("Vertical", 0);  // the 29th step; stopping before the 30th plays none
  Steps(1);
  EXPECT_EQ(Count(Played(), "footstep"), 0);
  Hold("Vertical", 1);  // the count starts again
  Steps(29);
  EXPECT_EQ(Count(Played(), "footstep"), 0);
  Steps(1);
  auto first = Played();
  ASSERT_EQ(Count(first, "footstep"), 1);
  Steps(29);
  EXPECT_EQ(Count(Played(), "footstep"), 0);
  Steps(1);
  auto second = Played();
  ASSERT_EQ(Count(second, "footstep"), 1);
  for (auto* p : {&first, &second}) {
    EXPECT_GE(p->front().pitch, 0.5f);
    EXPECT_LE(p->front().pitch, 1.0f);
  }
  EXPECT_NE(first.front().pitch, second.front().pitch) << "each footstep has its own pitch";
  // Crouched walks step too.
  pm->CrouchOnOff(true);
  Played();
  Steps(30);
  EXPECT_EQ(Count(Played(), "footstep"), 1);
}

TEST_F(WalkLook, IdleHintAfter241Steps) {
  Object* hint = pm->suggestionG.get();
  Steps(240);
  EXPECT_FALSE(hint->activeSelf());
  Steps(1);
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_EQ(pm->suggestionSpan, 481);
  Steps(10);
  EXPECT_EQ(pm->suggestionSpan, 481) << "never past 481";
  Hold("Horizontal", 1);
  Steps(1);
  EXPECT_FALSE(hint->activeSelf()) << "moving the stick hides it at the next step";
  // A look without walking holds the counter at 1.
  Hold("Horizontal", 0);
  Hold("MouseX", 1);
  Steps(300);
  EXPECT_EQ(pm->suggestionSpan, 1);
  EXPECT_FALSE(hint->activeSelf());
  Hold("MouseX", 0);  // its step still looks
  // From 1 the idle counter passes 480 on the 240th idle step.
  Steps(239);
  EXPECT_FALSE(hint->activeSelf());
  Steps(1);
  EXPECT_TRUE(hint->activeSelf());
  Hold("MouseX", 1);
  Hold("MouseX", 0);

  // The hint button: shown at the next idle step, hidden again by a second press.
  Played();
  pm->DispSuggestionGFromBtn();
  EXPECT_EQ(Clicks(Played()), 1);
  Steps(1);
  EXPECT_TRUE(hint->activeSelf());
  pm->DispSuggestionGFromBtn();
  Steps(1);
  EXPECT_FALSE(hint->activeSelf());
  Steps(240);
  EXPECT_TRUE(hint->activeSelf()) << "an idle player sees it again 241 steps later";
}

TEST_F(WalkLook, CrouchSwitchesEyeAndButtons) {
  Steps(1);
  Played();
  pm->CrouchOnOff(true);
  EXPECT_EQ(camera().transform().localPosition(), (Vec3{0, -0.3f, 0}));
  EXPECT_FALSE(Slot(0));
  EXPECT_TRUE(Slot(1));
  pm->CrouchOnOff(false);
  EXPECT_EQ(camera().transform().localPosition(), (Vec3{0, 0.65f, 0}));
  EXPECT_TRUE(Slot(0));
  EXPECT_FALSE(Slot(1));
  EXPECT_EQ(Clicks(Played()), 2);
}

TEST_F(WalkLook, HaltedPlayerIgnoresInput) {
  Float();
  Steps(1);
  gm().fin = true;
  Axis("Vertical", 1);
  Axis("MouseX", 1);
  Vec3 at = player->transform().position();
  Vec3 look = pm->camCurrentRot;
  Played();
  Steps(60);
  EXPECT_EQ(player->transform().position(), at);
  EXPECT_EQ(pm->camCurrentRot, look);
  EXPECT_EQ(Count(Played(), "footstep"), 0);
  EXPECT_FALSE(pm->isM) << "the input read before the halt is kept, and it was none";
}

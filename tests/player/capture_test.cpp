// The player's side of a capture and of the resume, driven by the calls the
// hunter and the game master make.
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "tests/player/PlayerFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {
struct Capture : PlayerFixture {
  AudioSource& Voice() { return *player->GetComponent<AudioSource>(); }
  float Yaw() {
    Vec3 f = camera().transform().forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
  }
};
}  // namespace

TEST_F(Capture, ViewSwingsToTheHunterAndInputStops) {
  Float();
  Steps(1);
  camera().transform().SetLocalEulerAngles({30, 0, 0});
  pm->camCurrentRot = {30, 0, 0};
  // The hunter's face to the right, above the eye: the view turns up to it.
  const Vec3 eye = camera().transform().position();
  pm->SetFinish(eye + Vec3{5, 1, 0});
  EXPECT_TRUE(gm().fin);
  EXPECT_EQ(camera().fieldOfView, 16);
  EXPECT_NEAR(pm->epos.x, 5, 1e-4);
  EXPECT_NEAR(pm->epos.y, 1, 1e-4);
  EXPECT_NEAR(pm->epos.z, 0, 1e-4);
  Axis("Vertical", 1);
  Axis("MouseX", 1);
  Vec3 at = player->transform().position();
  Steps(1);
  // One step of the turn: a fifth of the way.
  Quat face = Quat::LookRotation({5, 1, 0});
  Quat start = Quat::Euler(30, 0, 0);
  EXPECT_LT(Angle(camera().transform().rotation(), Slerp(start, face, 0.2f)), 0.1f);
  Steps(40);
  EXPECT_NEAR(Yaw(), 90, 0.1f);
  EXPECT_NEAR(camera().transform().forward().y, 1 / std::sqrt(26.0f), 1e-3);
  EXPECT_EQ(player->transform().position(), at);
  EXPECT_EQ(pm->camCurrentRot, (Vec3{30, 0, 0})) << "the stored look is not touched";
}

TEST_F(Capture, StabFadesTheDyingLoop) {
  Steps(1);
  pm->SetFinish({0, 1, 3});
  pm->StartRoutine(pm->Stab());
  Seconds(0.18);
  EXPECT_FALSE(Voice().isPlaying());
  Seconds(0.04);
  ASSERT_TRUE(Voice().isPlaying());
  EXPECT_EQ(Voice().clip->name, "dying");
  EXPECT_TRUE(Voice().loop);
  EXPECT_GE(Voice().pitch, 0.8f);
  EXPECT_LE(Voice().pitch, 1.0f);
  Seconds(2.5);
  // Halfway through the 5 s fade, on the library's default easing (out quad).
  EXPECT_NEAR(Voice().volume, 0.25f, 0.02f);
  Seconds(2.6);
  EXPECT_FALSE(Voice().isPlaying());
  EXPECT_EQ(Voice().volume, 0);
}

// The fade lasts its 5 s of engine time from the frame the loop starts in:
// in quarter-second frames (exact sums) it ends in the twentieth frame
// after that one, not the nineteenth.
TEST_F(Capture, TheDyingFadeEndsFiveSecondsAfterTheLoopStarts) {
  Steps(1);
  pm->SetFinish({0, 1, 3});
  pm->StartRoutine(pm->Stab());
  auto quarter = [&] { engine->Frame(0.25f); };
  quarter();  // 0.25 s: past the 0.2 s wait, the loop starts
  ASSERT_TRUE(Voice().isPlaying());
  EXPECT_EQ(Voice().volume, 1) << "no time has passed for the fade yet";
  for (int i = 1; i < 20; ++i) {
    quarter();
    ASSERT_TRUE(Voice().isPlaying()) << i * 0.25 << " s into the fade";
  }
  EXPECT_GT(Voice().volume, 0);
  quarter();
  EXPECT_FALSE(Voice().isPlaying());
  EXPECT_EQ(Voice().volume, 0);
}

TEST_F(Capture, ResumeWhileFadingPutsThePlayerBack) {
  // Carrying an item, crouched, turned and moved when the hunter strikes.
  Object* cup = Item("Cup", 1.0f, 5, "カップ");
  Steps(2);
  pm->GetItem();
  Vec3 start = pm->startPos;
  EXPECT_EQ(start, kStart);
  pm->CrouchOnOff(true);
  Axis("Vertical", 1);
  Axis("MouseX", 1);
  Steps(20);
  Axis("Vertical", 0);
  Axis("MouseX", 0);
  pm->SetFinish({0, 1, -3});
  pm->blood->SetActive(true);
  pm->StartRoutine(pm->Stab());
  Seconds(1.5);
  ASSERT_TRUE(Voice().isPlaying());

  gm().Continue();
  EXPECT_FALSE(Voice().isPlaying()) << "every tween ended at once: the loop stopped";
  EXPECT_FALSE(gm().fin);
  Steps(2);  // the resume routine reaches the player one frame later
  EXPECT_FALSE(Voice().isPlaying());
  EXPECT_EQ(Voice().volume, 1);
  EXPECT_FALSE(Voice().loop);
  EXPECT_EQ(Voice().clip->name, "footstep");
  EXPECT_EQ(camera().fieldOfView, 57);
  EXPECT_FALSE(pm->crouch);
  EXPECT_EQ(camera().transform().localPosition(), (Vec3{0, 0.65f, 0}));
  EXPECT_FALSE(pm->blood->activeSelf());
  EXPECT_EQ(pm->camCurrentRot, (Vec3{0, 0, 0}));
  // Level, along the body's forward.
  Vec3 f = camera().transform().forward();
  EXPECT_NEAR(f.z, 1, 1e-4);
  Vec3 at = player->transform().position();
  EXPECT_NEAR(at.x, start.x, 1e-3);
  EXPECT_NEAR(at.z, start.z, 1e-3);
  EXPECT_EQ(cup->parent(), items().rhand.get()) << "the item is still in the hand";
  EXPECT_EQ(Carried(), "カップ");
  // Play goes on from there.
  Axis("Vertical", 1);
  Steps(5);
  EXPECT_GT(player->transform().position().z, at.z);
}

TEST_F(Capture, SetFinHaltsWithoutTurning) {
  Steps(1);
  camera().transform().SetLocalEulerAngles({0, 40, 0});
  Quat before = camera().transform().rotation();
  pm->SetFin();
  EXPECT_TRUE(gm().fin);
  EXPECT_EQ(camera().fieldOfView, 57);
  Steps(10);
  // No hunter position was given: the view has nowhere to turn to.
  EXPECT_LT(Angle(camera().transform().rotation(), before), 0.01f);
}

// The hunter as the player hears it: its steps, its chase drone, and the
// walls that muffle them.
#include <gtest/gtest.h>

#include "engine/audio/AlDevice.h"
#include "game/enemy/HunterSounds.h"
#include "tests/enemy/HunterFixture.h"

using namespace nocta;
using test::HunterFixture;

namespace {

struct HunterSoundsTest : HunterFixture {
  HunterSounds& sounds() { return *hunter().object().GetComponent<HunterSounds>(); }
  AudioSource& Steps() { return *sounds().steps; }
  AudioSource& Drone() { return *sounds().drone; }
  // The engine times of the steps since the log was last taken.
  std::vector<double> StepTimes() {
    std::vector<double> t;
    for (auto& p : engine->audio().TakePlaybacks())
      if (p.clip == "hunterStep") t.push_back(p.time);
    return t;
  }
  void ExpectPace(const std::vector<double>& t, double every) {
    ASSERT_GE(t.size(), 4u);
    for (size_t i = 1; i < t.size(); ++i) EXPECT_NEAR(t[i] - t[i - 1], every, 1.01 / 60) << i;
  }
};

TEST_F(HunterSoundsTest, StepsKeepTheWalkingOrTheChasingPaceAndTheDroneTheChase) {
  HunterAt(kYard);
  Object* far = Marker(kYard + Vec3{18, 0, 0});
  PlayerAt(kYard + Vec3{-3, 0, 0});
  hunter().SetState("walk", far);
  Seconds(0.5);  // sets off
  StepTimes();
  Seconds(3);
  ExpectPace(StepTimes(), HunterSounds::kWalkStep);
  EXPECT_FALSE(Drone().isPlaying());

  hunter().SetState("chase", far);
  Frames(1);
  EXPECT_TRUE(Drone().isPlaying());
  StepTimes();
  Seconds(2);
  ExpectPace(StepTimes(), HunterSounds::kRunStep);

  HunterAt(hunter().transform().position());  // stops where it is
  hunter().SetState("wait", nullptr);
  Seconds(1);
  StepTimes();
  Seconds(2);
  EXPECT_TRUE(StepTimes().empty()) << "a hunter that stands makes no steps";
  EXPECT_FALSE(Drone().isPlaying());
}

TEST_F(HunterSoundsTest, StepsAreHeardFromWhereTheHunterIs) {
  HunterAt(kYard);
  PlayerAt(kYard + Vec3{0, 0, -6});  // behind it; the player's camera looks along +z at it
  player().transform().SetEulerAngles({0, 0, 0});
  hunter().SetState("walk", Marker(kYard + Vec3{18, 0, 0}));
  Seconds(1);
  std::vector<Playback> steps;
  for (auto& p : engine->audio().TakePlaybacks())
    if (p.clip == "hunterStep") steps.push_back(p);
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps[0].source, hunter().object().Path() + "/Steps");
  EXPECT_TRUE(steps[0].positional);
  EXPECT_GT(steps[0].heard.distance, 5.5f);
  EXPECT_GT(steps[0].heard.azimuth, 0) << "walking off to the right, ahead";
  EXPECT_LT(steps[0].heard.azimuth, 45);
}

TEST_F(HunterSoundsTest, AWallBetweenMufflesThemOnlyWhileADevicePlays) {
  HunterAt(kYard);
  PlayerAt(kYard + Vec3{4, 0, 4});  // still in the yard, before the house's front wall
  Object* wall = Box("Wall", kYard + Vec3{10, 1.5f, 2}, {40, 3, 0.2f});
  hunter().SetState("chase", Marker(kYard + Vec3{18, 0, 0}));
  Seconds(1);
  EXPECT_EQ(Drone().occlusion, 0) << "headless: nothing positional is worked out";

  auto device = AlDevice::OpenLoopback(44100);
  if (!device) GTEST_SKIP() << "the backend has no loopback device";
  engine->audio().UseDevice(std::move(device));
  Seconds(0.5);
  EXPECT_EQ(Drone().occlusion, 1);
  EXPECT_EQ(Steps().occlusion, 1);
  engine->world().DestroyImmediate(wall);
  Seconds(0.1);
  EXPECT_GT(Drone().occlusion, 0) << "the muffling eases off, it does not jump";
  Seconds(0.5);
  EXPECT_EQ(Drone().occlusion, 0);
}

}  // namespace

// Captions for the sounds that matter: what each says, where they stand,
// how long they stay.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/RunState.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/flow/Captions.h"

using namespace nocta;

namespace {

Playback At(const char* clip, float distance, float azimuth, float gain = 0.5f) {
  Playback p;
  p.clip = clip;
  p.positional = true;
  p.heard = {distance, azimuth, gain};
  return p;
}

TEST(CaptionsSay, WhatEachSoundSays) {
  Playback flatBuzzer;
  flatBuzzer.clip = "buzzer";
  struct Case {
    Playback p;
    const char* text;  // "" for no caption
  } cases[] = {
      {At("hunterStep", 5, 80), "足音（右）"},
      {At("hunterStep", 5, -170), "足音（後ろ）"},
      {At("hunterStep", 5, -60), "足音（左）"},
      {At("hunterStep", 5, 20), "足音（前）"},
      {At("hunterStep", 9, 0), ""},  // not near
      {At("doorOpen", 11, -90), "ドアが開く音（左）"},
      {At("doorClose", 3, 100), "ドアが閉まる音（右）"},
      {At("doorClose", 13, 100), ""},
      {At("buzzer", 25, 179), "ブザーが鳴っている（後ろ）"},
      {At("buzzer", 1, 90), "ブザーが鳴っている"},  // in the player's hands
      {flatBuzzer, "ブザーが鳴っている"},
      {At("chaseDrone", 6, -50), "追ってくる気配（左）"},
      {At("chaseDrone", 25, -50, 0), ""},  // beyond hearing
      {At("footstep", 0, 0), ""},          // the player's own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p.clip + " at " + std::to_string(c.p.heard.distance));
    EXPECT_EQ(Captions::Say(c.p).text, c.text);
  }
}

struct CaptionsTest : ::testing::Test {
  Engine engine;
  Captions* captions = nullptr;
  AudioSource* door = nullptr;
  AudioSource* steps = nullptr;

  void SetUp() override {
    RegisterGameTypes();
    engine.world().CreateObject("Camera")->AddComponent<AudioListener>();
    captions = &engine.world().CreateObject("Captions")->AddComponent<Captions>();
    door = &engine.world().CreateObject("Doors")->AddComponent<AudioSource>();
    door->clip = ClipLibrary::Find("doorOpen");
    steps = &engine.world().CreateObject("Steps")->AddComponent<AudioSource>();
    steps->clip = ClipLibrary::Find("hunterStep");
    steps->spatialBlend = 1;
    engine.runState().captions = true;
    engine.Frame(1.0f / 60);
  }
  void Run(double s) {
    double until = engine.time().time + s - 1e-6;
    while (engine.time().time < until) engine.Frame(1.0f / 60);
  }
};

TEST_F(CaptionsTest, ADoorOnTheLeftSaysSoThenFadesAndGoes) {
  door->PlayAt({-4, 0, 1});
  engine.Frame(1.0f / 60);
  ASSERT_EQ(captions->shown(), std::vector<std::string>{"ドアが開く音（左）"});
  Run(Captions::kShowSeconds - Captions::kFadeSeconds - 0.1);
  EXPECT_EQ(captions->shown().size(), 1u);
  Run(Captions::kFadeSeconds / 2);
  ASSERT_EQ(captions->shown().size(), 1u);
  Text* t = nullptr;
  for (int i = 0; i < Captions::kLines; ++i)
    if (Text* x =
            captions->object().transform().GetChild(i)->object().GetComponentInChildren<Text>();
        x && x->object().activeInHierarchy())
      t = x;
  ASSERT_NE(t, nullptr);
  EXPECT_GT(t->color.a, 0.2f);
  EXPECT_LT(t->color.a, 0.8f) << "fading over its last moments";
  Run(Captions::kFadeSeconds / 2 + 0.1);
  EXPECT_TRUE(captions->shown().empty());
}

TEST_F(CaptionsTest, AWalkOfStepsIsOneLineAndNewKindsStackUnderIt) {
  steps->transform().SetPosition({3, 0, 0});
  steps->Play();
  Run(1);
  steps->transform().SetPosition({0, 0, -3});
  steps->Play();
  door->PlayAt({0, 0, 5});
  engine.Frame(1.0f / 60);
  EXPECT_EQ(captions->shown(), (std::vector<std::string>{"足音（後ろ）", "ドアが開く音（前）"}));
  Run(Captions::kShowSeconds - 0.5);
  steps->Play();  // renewed: it goes to the bottom again and stays
  Run(1);
  EXPECT_EQ(captions->shown(), std::vector<std::string>{"足音（後ろ）"});
}

TEST_F(CaptionsTest, NothingShowsWhileTheyAreOff) {
  engine.runState().captions = false;
  engine.settings().captions = false;
  door->PlayAt({-4, 0, 1});
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(captions->shown().empty());
  engine.settings().captions = true;  // the setting alone turns them on
  door->PlayAt({4, 0, 1});
  engine.Frame(1.0f / 60);
  EXPECT_EQ(captions->shown(), std::vector<std::string>{"ドアが開く音（右）"});
  engine.settings().captions = false;
}

}  // namespace

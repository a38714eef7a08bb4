#include "StageFixture.h"

#include <functional>
#include <set>

using namespace nocta;
using test::StageFixture;

using SoundMasterTest = StageFixture;

TEST_F(SoundMasterTest, EffectsSetPitchVolumeAndClip) {
  SoundMaster& sm = *SoundMaster::instance();
  struct Case {
    const char* name;
    std::function<void()> play;
    const char* source;
    const char* clip;
    float pitch, volume;
  };
  const Case cases[] = {
      {"Click", [&] { sm.SE_Click(); }, "Effects", "drop", 1.1f, 1},
      {"Drop", [&] { sm.SE_Drop(); }, "Effects", "drop", 0.5f, 1},
      {"FBox", [&] { sm.SE_FBox(); }, "Effects", "flowerBox", 1, 1},
      {"Slidein", [&] { sm.SE_Slidein(); }, "Effects", "slidein", 1, 1},
      {"Shelf", [&] { sm.SE_Shelf(); }, "Effects", "shelf", 1, 1},
      {"Pushes", [&] { sm.SE_Pushes(); }, "Effects", "pushenotifi", 1, 1},
      {"DoorOpen", [&] { sm.SE_DoorOpen(0.9f, 0.4f); }, "Doors", "doorOpen", 0.9f, 0.4f},
      {"DoorClose", [&] { sm.SE_DoorClose(1.2f, 0.3f); }, "Doors", "doorClose", 1.2f, 0.3f},
      // A refusal always plays at full volume, whatever the last door used.
      {"DoorClosed", [&] { sm.SE_DoorClosed(0.8f); }, "Doors", "doorClosed", 0.8f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.play();
    AudioSource& s = Source(c.source);
    EXPECT_TRUE(s.isPlaying());
    ASSERT_NE(s.clip, nullptr);
    EXPECT_EQ(s.clip->name, c.clip);
    EXPECT_FLOAT_EQ(s.pitch, c.pitch);
    EXPECT_FLOAT_EQ(s.volume, c.volume);
  }
}

// Each stab draws its pitch afresh, over the whole of 0.5 ... 1.0.
TEST_F(SoundMasterTest, StabPitchIsRandomEachCall) {
  SoundMaster& sm = *SoundMaster::instance();
  std::set<float> pitches;
  for (int i = 0; i < 500; ++i) {
    sm.SE_Stab();
    AudioSource& s = Source("Effects");
    ASSERT_EQ(s.clip->name, "stab");
    ASSERT_EQ(s.volume, 1.0f);
    pitches.insert(s.pitch);
  }
  EXPECT_GT(pitches.size(), 450u);
  EXPECT_GE(*pitches.begin(), 0.5f);
  EXPECT_LE(*pitches.rbegin(), 1.0f);
  EXPECT_LT(*pitches.begin(), 0.51f);
  EXPECT_GT(*pitches.rbegin(), 0.99f);
}

TEST_F(SoundMasterTest, LaterEffectOnSharedSourceReplacesEarlier) {
  SoundMaster& sm = *SoundMaster::instance();
  sm.SE_Drop();
  sm.SE_Click();
  AudioSource& s = Source("Effects");
  EXPECT_FLOAT_EQ(s.pitch, 1.1f);
  EXPECT_EQ(s.clip->name, "drop");
  EXPECT_LT(s.time(), 1e-6);
}

TEST_F(SoundMasterTest, ToyRestartsTheBuzzer) {
  SoundMaster& sm = *SoundMaster::instance();
  sm.SE_Toy();
  Seconds(0.5);
  AudioSource& b = *sm.SEAudioBuzzer();
  EXPECT_TRUE(b.isPlaying());
  EXPECT_GT(b.time(), 0.4);
  sm.SE_Toy();
  EXPECT_LT(b.time(), 1e-6);
  EXPECT_EQ(b.clip->name, "buzzer");
}

/*
 * Checks the playback state of an audio source against engine time: position, end, looping, pitch
 * changes, and what stops or refuses a sound. The fixture supplies an engine and a source on a
 * two-second clip. Tests set the source's public fields directly, advance frames with Run, then
 * read isPlaying and time. Run counts engine time, so it must not be used while timeScale is 0,
 * where it would never return.
 */
#include <cmath>
#include <limits>

#include "AudioFixture.h"

using namespace nocta;
using test::AudioFixture;

namespace {

using AudioSourceTest = AudioFixture;

// Ramps its object's source's pitch from 1 by `perSecond` in every update,
// as game code (or a tween) would.
class PitchRamp : public Component {
  NOCTA_COMPONENT(PitchRamp)
 public:
  // The pitch is worked out from the time since `start`, not added up per frame, so `start` must
  // be set before the ramp is used.
  void Update() override {
    auto* s = object().GetComponent<AudioSource>();
    s->pitch = 1 + perSecond * static_cast<float>(service<Time>().time - start);
  }
  double start = 0;
  float perSecond = 1;
};
void PitchRamp::Describe(TypeBuilder<PitchRamp>&) {}

}  // namespace

// A two-second clip at pitch 1.25 lasts 2 / 1.25 = 1.6 s. The checks fall about 0.05 s either side
// of the end, three frames, so frame rounding can't upset them.
TEST_F(AudioSourceTest, NonLoopingClipSoundsForLengthOverPitchOfEngineTime) {
  struct Case {
    float pitch;
    double lasts;
  };
  for (Case c : {Case{1, 2}, Case{2, 1}, Case{0.5f, 4}, Case{1.25f, 1.6}}) {
    SCOPED_TRACE(c.pitch);
    source->pitch = c.pitch;
    source->Play();
    double start = Now();
    Run(c.lasts - 0.05);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), (Now() - start) * c.pitch, 1e-9);
    Run(0.1);
    EXPECT_FALSE(source->isPlaying());
    // Once the clip has ended the position reads 0, not the clip's length.
    EXPECT_EQ(source->time(), 0);
  }
}

TEST_F(AudioSourceTest, FollowsEngineTimeNotFrames) {
  engine.time().timeScale = 0.5f;
  source->Play();
  Run(1.9);  // engine time: 120 frames at half speed are 2 s of real frames
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 1.9, 0.02);
  engine.time().timeScale = 0;
  // Frames are counted by hand because engine time stands still here. Ten seconds of real frames
  // must use up none of the clip.
  for (int i = 0; i < 600; ++i) engine.Frame(1.0f / 60);
  EXPECT_TRUE(source->isPlaying());  // paused engine time, paused sound
  engine.time().timeScale = 1;
  Run(0.15);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchChangeKeepsThePositionContinuous) {
  source->Play();
  Run(0.5);
  double before = source->time();
  source->pitch = 2;
  EXPECT_NEAR(source->time(), before, 1e-9);  // no jump when the change is seen
  double changed = Now();
  // Half a second at pitch 1 and a quarter at pitch 2 put the position near 1.0, which leaves
  // about 0.5 s to play.
  Run(0.25);
  EXPECT_NEAR(source->time(), before + 2 * (Now() - changed), 1e-9);
  // The rest of the clip takes half the time it would have.
  Run((2 - source->time()) / 2 - 0.03);
  EXPECT_TRUE(source->isPlaying());
  Run(0.05);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchChangedByUpdatesEachFrameIntegrates) {
  // With the pitch rising 1 per second, the position after 1 s is the area
  // under the ramp, 1.5 s, not the final pitch times the time (2 s).
  auto& ramp = source->object().AddComponent<PitchRamp>();
  // Let the component start before `start` is set, so that the ramp and the sound begin at the
  // same engine time.
  engine.Frame(1.0f / 60);  // the ramp starts
  ramp.start = Now();
  source->Play();
  Run(1.0);
  double t = Now() - ramp.start;
  // The pitch changes in steps of one frame, which puts the sum off the true area by about half a
  // frame's rise, roughly 0.008 s.
  EXPECT_NEAR(source->time(), t + t * t / 2, 0.02);
}

TEST_F(AudioSourceTest, LoopingWrapsAndStopsAtTheEndOfThePassWhenLoopIsCleared) {
  source->clip = &halfSecond;
  source->loop = true;
  source->Play();
  Run(1.8);  // three and a bit passes
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), std::fmod(1.8, 0.5), 0.02);
  source->loop = false;
  // Clearing the flag neither cuts the sound nor grants another pass: at about 0.3 s into a 0.5 s
  // clip, some 0.2 s remain.
  double left = 0.5 - source->time();
  Run(left - 0.03);
  EXPECT_TRUE(source->isPlaying());
  Run(0.05);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndStopSilences) {
  source->Play();
  Run(1.0);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
  Run(1.5);  // 2.5 s since the first Play, 1.5 since the second
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
  Run(0.1);
  EXPECT_FALSE(source->isPlaying());
}

// Each case undoes the one before it, plays for half a second, applies its change and gives the
// engine one frame to act on it.
TEST_F(AudioSourceTest, WhatStopsASource) {
  struct Case {
    const char* name;
    void (*act)(AudioSource&, AudioClip& other);
  };
  const Case cases[] = {
      {"another clip", [](AudioSource& s, AudioClip& o) { s.clip = &o; }},
      {"no clip", [](AudioSource& s, AudioClip&) { s.clip = nullptr; }},
      {"disabled", [](AudioSource& s, AudioClip&) { s.SetEnabled(false); }},
      {"object deactivated", [](AudioSource& s, AudioClip&) { s.object().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    source->clip = &twoSeconds;
    source->SetEnabled(true);
    source->object().SetActive(true);
    source->Play();
    Run(0.5);
    c.act(*source, halfSecond);
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(source->isPlaying());
    // Coming back does not resume it.
    source->clip = &twoSeconds;
    source->SetEnabled(true);
    source->object().SetActive(true);
    EXPECT_FALSE(source->isPlaying());
  }
}

TEST_F(AudioSourceTest, PlayDoesNothingWithoutAClipOrWhileDisabled) {
  source->clip = nullptr;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  source->clip = &twoSeconds;
  source->SetEnabled(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  // A refused Play must leave no playback record either.
  EXPECT_TRUE(engine.audio().TakePlaybacks().empty());
}

TEST_F(AudioSourceTest, PlayOnStartPlaysFromTheFirstFrame) {
  auto& s = engine.world().CreateObject("Auto")->AddComponent<AudioSource>();
  s.clip = &twoSeconds;
  s.playOnStart = true;
  EXPECT_FALSE(s.isPlaying());
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(s.isPlaying());
  // 1.95 s is 117 frames and 0.05 s three more, so the clip's end at 2 s falls on the last of
  // them.
  Run(1.95);
  EXPECT_TRUE(s.isPlaying());
  Run(0.05);
  EXPECT_FALSE(s.isPlaying());
}

// Zero, negative and NaN pitches all fall to the lowest rate. NaN needs its own case because every
// ordered comparison with it is false.
TEST_F(AudioSourceTest, OutOfRangePitchIsClampedNotBroken) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float pitch;
    double rate;
  };
  for (Case c : {Case{0, AudioSource::kMinRate}, Case{-3, AudioSource::kMinRate},
                 Case{nan, AudioSource::kMinRate}, Case{100, AudioSource::kMaxRate}}) {
    SCOPED_TRACE(c.pitch);
    source->pitch = c.pitch;
    source->Play();
    double start = Now();
    EXPECT_EQ(source->rate(), c.rate);
    // Short enough for the clip to be still sounding even at kMaxRate.
    Run(0.2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), (Now() - start) * c.rate, 1e-9);
  }
}

// Volumes are clamped before they are multiplied: music at 0.5 gives 0.5 * 0.4 * 0.5 = 0.1, while
// an effect at volume 2 counts as 1 and gives 1 * 1 * 0.5 = 0.5.
TEST_F(AudioSourceTest, GainIsVolumeTimesGroupTimesMasterClamped) {
  Audio& audio = engine.audio();
  audio.SetMasterVolume(0.5f);
  audio.SetGroupVolume(AudioGroup::kMusic, 0.4f);
  audio.SetGroupVolume(AudioGroup::kEffects, 3);  // clamped to 1
  struct Case {
    AudioGroup group;
    float volume, gain;
  };
  for (Case c : {Case{AudioGroup::kMusic, 1, 0.2f}, Case{AudioGroup::kMusic, 0.5f, 0.1f},
                 Case{AudioGroup::kEffects, 0.8f, 0.4f}, Case{AudioGroup::kEffects, 2, 0.5f},
                 Case{AudioGroup::kEffects, -1, 0}}) {
    source->group = c.group;
    source->volume = c.volume;
    EXPECT_FLOAT_EQ(audio.Gain(*source), c.gain);
  }
  audio.SetMasterVolume(-0.5f);
  EXPECT_EQ(audio.masterVolume(), 0);
  // The group volume set to 3 reads back as 1, so the clamped value is what the getter reports.
  EXPECT_EQ(audio.groupVolume(AudioGroup::kEffects), 1);
}

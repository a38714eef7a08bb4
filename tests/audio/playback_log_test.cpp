/*
 * Drives audio sources through plays, restarts and stops, then checks the playbacks the engine's
 * log hands over. Taking the log empties it, so what a test counts is what was played since the
 * last take.
 */
#include "AudioFixture.h"
#include "engine/audio/ClipLibrary.h"

using namespace nocta;
using test::AudioFixture;

using PlaybackLogTest = AudioFixture;

TEST_F(PlaybackLogTest, EveryPlayIsRecordedOnceWithItsSettings) {
  Object* parent = engine.world().CreateObject("House");
  auto& door = engine.world().CreateObject("Door", parent)->AddComponent<AudioSource>();
  door.clip = ClipLibrary::Find("doorOpen");
  door.pitch = 0.9f;
  door.volume = 0.4f;
  Run(0.5);
  // Read before the play, since Run moves the clock on and the entry must carry this exact time.
  double first = Now();
  door.Play();
  source->loop = true;
  source->Play();
  Run(0.25);
  door.Play();  // a restart is a playback of its own
  door.Stop();  // stopping is not

  std::vector<Playback> log = engine.audio().TakePlaybacks();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_DOUBLE_EQ(log[0].time, first);
  EXPECT_EQ(log[0].source, "/House/Door");
  EXPECT_EQ(log[0].clip, "doorOpen");
  EXPECT_FLOAT_EQ(log[0].pitch, 0.9f);
  EXPECT_FLOAT_EQ(log[0].volume, 0.4f);
  EXPECT_FALSE(log[0].loop);
  EXPECT_EQ(log[1].source, "/Speaker");
  EXPECT_EQ(log[1].clip, "two");
  EXPECT_TRUE(log[1].loop);
  EXPECT_DOUBLE_EQ(log[2].time, Now());
  EXPECT_EQ(log[2].source, "/House/Door");
}

TEST_F(PlaybackLogTest, TakingEmptiesTheLog) {
  source->Play();
  EXPECT_EQ(engine.audio().TakePlaybacks().size(), 1u);
  EXPECT_TRUE(engine.audio().TakePlaybacks().empty());
  source->Play();
  EXPECT_EQ(engine.audio().TakePlaybacks().size(), 1u);
}

TEST_F(PlaybackLogTest, UntakenLogKeepsTheLatest) {
  // Volume doubles as a serial number. With ten plays over the limit, those numbered 0 to 9 drop
  // out, so the front entry is 10 and the back one is kLogLimit + 9.
  for (size_t i = 0; i < Audio::kLogLimit + 10; ++i) {
    source->volume = static_cast<float>(i);
    source->Play();
  }
  std::vector<Playback> log = engine.audio().TakePlaybacks();
  ASSERT_EQ(log.size(), Audio::kLogLimit);
  EXPECT_EQ(log.back().volume, static_cast<float>(Audio::kLogLimit + 9));
  EXPECT_EQ(log.front().volume, 10.0f);
}

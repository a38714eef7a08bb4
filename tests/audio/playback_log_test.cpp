/*
 * Starts sources with Play or PlayAt, then drains the engine's playback log with TakePlaybacks and
 * compares the entries with the settings each source had. The fixture's engine and silent clips
 * are enough, since the log is kept without a sound device. Entries come in the order of the
 * calls, and each take empties the log, so a test counts just what was played since the last one.
 */
#include "AudioFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Transform.h"

#include <cmath>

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
  // No frame runs between here and Play, so the logged time can be compared exactly.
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
  // The volume serves as a serial number: plays 0 to kLogLimit + 9 push out the ten oldest, 0 to
  // 9, which leaves 10 at the front.
  for (size_t i = 0; i < Audio::kLogLimit + 10; ++i) {
    source->volume = static_cast<float>(i);
    source->Play();
  }
  std::vector<Playback> log = engine.audio().TakePlaybacks();
  ASSERT_EQ(log.size(), Audio::kLogLimit);
  EXPECT_EQ(log.back().volume, static_cast<float>(Audio::kLogLimit + 9));
  EXPECT_EQ(log.front().volume, 10.0f);
}

TEST_F(PlaybackLogTest, PositionalPlaybackRecordsHowTheListenerHearsIt) {
  Object* camera = engine.world().CreateObject("Camera");
  camera->AddComponent<AudioListener>();
  camera->transform().SetPosition({1, 1.6f, 0});
  source->spatialBlend = 1;
  source->minDistance = 2;
  source->maxDistance = 10;
  // Gain falls in a straight line from minDistance 2 to maxDistance 10: at distance 4 it is 1 - (4
  // - 2) / 8 = 0.75. Azimuth is in degrees from where the camera faces, positive to the right.
  struct Case {
    float yaw;
    Vec3 at;
    float distance, azimuth, gain;
  } cases[] = {
      {0, {1, 1.6f, 4}, 4, 0, 0.75f},      // ahead, a quarter into the fade
      {0, {-2, 1.6f, 0}, 3, -90, 0.875f},  // left
      {0, {1, 1.6f, -1}, 1, 180, 1},       // behind, within full volume
      {90, {1, 1.6f, 6}, 6, -90, 0.5f},    // ahead of the world, left of a camera turned right
      {0, {13, 1.6f, 0}, 12, 90, 0},       // beyond the range
  };
  for (const Case& c : cases) {
    camera->transform().SetEulerAngles({0, c.yaw, 0});
    source->transform().SetPosition(c.at);
    source->Play();
    std::vector<Playback> log = engine.audio().TakePlaybacks();
    ASSERT_EQ(log.size(), 1u);
    SCOPED_TRACE(testing::Message() << "source at " << c.at.x << ", " << c.at.z);
    EXPECT_TRUE(log[0].positional);
    EXPECT_NEAR(log[0].heard.distance, c.distance, 1e-4);
    // Straight behind may come out as 180 or -180, so the sign is checked only away from there.
    EXPECT_NEAR(std::abs(log[0].heard.azimuth), std::abs(c.azimuth), 1e-3);
    if (std::abs(c.azimuth) < 179) {
      EXPECT_NEAR(log[0].heard.azimuth, c.azimuth, 1e-3);
    }
    EXPECT_NEAR(log[0].heard.gain, c.gain, 1e-5);
  }
  // A flat source has no place; a flat source played at a point has one.
  source->spatialBlend = 0;
  source->Play();
  // The source itself still stands 12 away from the last case, so a distance of 3 can only come
  // from the point.
  source->PlayAt({1, 1.6f, 3});
  std::vector<Playback> log = engine.audio().TakePlaybacks();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_FALSE(log[0].positional);
  EXPECT_TRUE(log[1].positional);
  EXPECT_NEAR(log[1].heard.distance, 3, 1e-4);
}

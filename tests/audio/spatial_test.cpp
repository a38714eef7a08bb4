// Positional sound as the player hears it: rendered through the backend's
// loopback device, which mixes without a sound card, and read back as the
// left and right channels.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AlDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

using namespace nocta;

namespace {

constexpr int kRate = 44100;

// A steady 440 Hz tone with a bright overtone, so a low-pass shows.
std::vector<float> Tone() {
  std::vector<float> x(kRate);
  for (int i = 0; i < kRate; ++i) {
    double t = static_cast<double>(i) / kRate;
    x[i] = static_cast<float>(0.3 * std::sin(2 * M_PI * 441 * t) +
                              0.2 * std::sin(2 * M_PI * 4410 * t));
  }
  return x;
}

struct Loudness {
  double left = 0, right = 0;
  double both() const { return left + right; }
};

struct SpatialTest : ::testing::Test {
  Engine engine;
  AudioClip tone{"tone", kRate, Tone(), true};
  AlDevice* device = nullptr;
  AudioListener* listener = nullptr;
  AudioSource* source = nullptr;

  void SetUp() override {
    auto d = AlDevice::OpenLoopback(kRate);
    if (!d) GTEST_SKIP() << "the backend has no loopback device";
    device = d.get();
    engine.audio().UseDevice(std::move(d));
    listener = &engine.world().CreateObject("Camera")->AddComponent<AudioListener>();
    source = &engine.world().CreateObject("Hunter")->AddComponent<AudioSource>();
    source->clip = &tone;
    source->loop = true;
    source->spatialBlend = 1;
    source->minDistance = 1;
    source->maxDistance = 20;
  }
  void Place(Vec3 at) { source->transform().SetPosition(at); }
  // One frame (the device follows), then the mean square of each channel
  // over a tenth of a second, after the device has settled on the new gains.
  Loudness Hear() {
    if (!source->isPlaying()) source->Play();
    engine.Frame(1.0f / 60);
    device->Render(kRate / 20);
    std::vector<float> x = device->Render(kRate / 10);
    Loudness l;
    for (size_t i = 0; i + 1 < x.size(); i += 2) {
      l.left += x[i] * x[i];
      l.right += x[i + 1] * x[i + 1];
    }
    l.left /= x.size() / 2.0;
    l.right /= x.size() / 2.0;
    return l;
  }
};

TEST_F(SpatialTest, SideOfTheListenerIsTheLouderChannel) {
  struct Case {
    Vec3 at;
    bool rightLouder;
  } cases[] = {{{3, 0, 0}, true}, {{-3, 0, 0}, false}, {{2, 0, 2}, true}, {{-2, 0, -2}, false}};
  for (const Case& c : cases) {
    Place(c.at);
    Loudness l = Hear();
    SCOPED_TRACE(testing::Message() << "source at " << c.at.x << ", " << c.at.z);
    if (c.rightLouder)
      EXPECT_GT(l.right, 2 * l.left);
    else
      EXPECT_GT(l.left, 2 * l.right);
  }
}

TEST_F(SpatialTest, TurningTheListenerTurnsThePan) {
  Place({0, 0, 3});  // ahead: both sides alike
  Loudness ahead = Hear();
  EXPECT_NEAR(ahead.left, ahead.right, 0.1 * ahead.both());
  listener->transform().SetEulerAngles({0, 90, 0});  // now facing +x: the source is on the left
  Loudness turned = Hear();
  EXPECT_GT(turned.left, 2 * turned.right);
  listener->transform().SetEulerAngles({0, -90, 0});
  Loudness back = Hear();
  EXPECT_GT(back.right, 2 * back.left);
}

TEST_F(SpatialTest, DistanceFadesToSilenceAtTheRangesEnd) {
  Place({0, 0, 1});
  double near = Hear().both();
  Place({0, 0, 10.5});  // halfway through the fade
  double half = Hear().both();
  Place({0, 0, 25});
  double beyond = Hear().both();
  EXPECT_GT(near, 0.01);
  // Gain halves, power quarters.
  EXPECT_NEAR(half / near, 0.25, 0.03);
  EXPECT_LT(beyond, 1e-9);
  source->spatialBlend = 0;  // flat: heard wherever it is
  EXPECT_NEAR(Hear().both() / near, 1, 0.05);
}

TEST_F(SpatialTest, MuffledSourceIsQuieter) {
  Place({0, 0, 2});
  double open = Hear().both();
  source->occlusion = 1;
  double muffled = Hear().both();
  EXPECT_LT(muffled, 0.6 * open);
  EXPECT_GT(muffled, 0);
  source->occlusion = 0;
  EXPECT_NEAR(Hear().both() / open, 1, 0.05);
}

TEST_F(SpatialTest, PlayAtSoundsFromThatPointOnceThenFollowsTheObject) {
  source->spatialBlend = 0;
  source->PlayAt({4, 0, 0});
  Loudness at = Hear();
  EXPECT_GT(at.right, 2 * at.left);
  source->Play();  // flat again: centred
  Loudness flat = Hear();
  EXPECT_NEAR(flat.left, flat.right, 0.05 * flat.both());
}

}  // namespace

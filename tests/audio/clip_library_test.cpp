#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "AudioFixture.h"
#include "engine/audio/ClipLibrary.h"

using namespace nocta;

namespace {

struct Expected {
  const char* name;
  double minSeconds, maxSeconds;
  bool loops;
  float minRms = 0.03f;  // over the whole clip
};

// Every clip the game names, with the length it must plausibly have.
const Expected kClips[] = {
    {"slidein", 0.2, 1, false},
    {"stab", 0.2, 1.2, false},
    {"pushenotifi", 0.3, 1.5, false},
    {"drop", 0.1, 0.8, false},
    {"shelf", 0.2, 1.2, false},
    {"flowerBox", 0.5, 2.5, false},
    {"click", 0.02, 0.2, false},
    {"doorOpen", 0.8, 3, false},
    {"doorClose", 0.5, 2.5, false},
    {"doorClosed", 0.3, 1.5, false},
    {"bgm", 20, 40, true},
    {"buzzer", 2, 5, false, 0.3f},  // a loud alarm
    {"footstep", 0.15, 0.8, false},
    {"dying", 4, 20, true},
    {"murder", 10, 20, true},
};

float Rms(std::span<const float> x) {
  double sum = 0;
  for (float v : x) sum += static_cast<double>(v) * v;
  return x.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / x.size()));
}

float PeakOf(std::span<const float> x) {
  float p = 0;
  for (float v : x) p = std::max(p, std::abs(v));
  return p;
}

}  // namespace

TEST(ClipLibraryTest, EveryClipSynthesisesASensibleBuffer) {
  std::vector<std::string> names = ClipLibrary::Names();
  for (const Expected& e : kClips) {
    SCOPED_TRACE(e.name);
    EXPECT_NE(std::find(names.begin(), names.end(), e.name), names.end());
    AudioClip* clip = ClipLibrary::Find(e.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, e.name);
    EXPECT_GE(clip->length(), e.minSeconds);
    EXPECT_LE(clip->length(), e.maxSeconds);
    EXPECT_EQ(clip->loopable(), e.loops);
    const std::vector<float>& x = clip->samples();
    ASSERT_EQ(x.size(), clip->frames());
    EXPECT_TRUE(std::all_of(x.begin(), x.end(), [](float v) { return std::isfinite(v); }));
    const float peak = PeakOf(x);
    EXPECT_LE(peak, 1.0f);
    EXPECT_GE(peak, 0.5f);
    EXPECT_GE(Rms(x), e.minRms);
    double mean = 0;
    for (float v : x) mean += v;
    EXPECT_LT(std::abs(mean / x.size()), 0.01) << "a constant offset";

    // Every clip ends at silence, so cutting it off never clicks; a loop
    // also starts at silence (its first play does not click either) and, as
    // it is made to run on into its start, its seam is no jump.
    EXPECT_LT(std::abs(x.back()), 0.01f);
    if (e.loops) {
      EXPECT_LT(std::abs(x.front()), 0.01f);
    } else {
      const size_t edge = clip->sampleRate() / 500;  // 2 ms
      EXPECT_LT(PeakOf(std::span<const float>(x).last(edge)), 0.02f);
    }
  }
}

TEST(ClipLibraryTest, LoopsSoundThroughoutNotJustAtTheStart) {
  // A tempo or length mistake leaves a loop with long silence in it.
  for (const Expected& e : kClips) {
    if (!e.loops) continue;
    SCOPED_TRACE(e.name);
    AudioClip* clip = ClipLibrary::Find(e.name);
    std::span<const float> x(clip->samples());
    const size_t window = clip->sampleRate() / 2;
    const float floor = PeakOf(x) * 0.01f;  // 40 dB down
    size_t windows = 0, sounding = 0;
    for (size_t at = 0; at + window <= x.size(); at += window, ++windows)
      sounding += Rms(x.subspan(at, window)) > floor;
    EXPECT_GE(sounding, windows * 9 / 10);
  }
}

TEST(ClipLibraryTest, FindsEachClipOnceAndNothingUnknown) {
  EXPECT_EQ(ClipLibrary::Find("stab"), ClipLibrary::Find("stab"));
  EXPECT_EQ(ClipLibrary::Find("Stab"), nullptr);
  EXPECT_EQ(ClipLibrary::Find(""), nullptr);
}

namespace {
int recipeRuns = 0;
void CountingRecipe(std::span<float> out, int) {
  ++recipeRuns;
  std::fill(out.begin(), out.end(), 0.5f);
}
}  // namespace

TEST(ClipLibraryTest, SamplesAreMadeWhenFirstReadNeverForPlaybackState) {
  recipeRuns = 0;
  AudioClip clip("lazy", 100, 150, false, CountingRecipe);
  EXPECT_DOUBLE_EQ(clip.length(), 1.5);
  {
    Engine engine;
    auto& s = engine.world().CreateObject("S")->AddComponent<AudioSource>();
    s.clip = &clip;
    s.Play();
    for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60);
    EXPECT_FALSE(s.isPlaying());
  }
  EXPECT_EQ(recipeRuns, 0);
  EXPECT_FALSE(clip.synthesised());
  EXPECT_EQ(clip.samples().size(), 150u);
  EXPECT_EQ(clip.samples()[149], 0.5f);
  EXPECT_EQ(recipeRuns, 1);
  EXPECT_TRUE(clip.synthesised());
}

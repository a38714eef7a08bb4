// Single tweens: timing, start values, delays, time scale, frame order,
// completion and ending early.
#include <gtest/gtest.h>

#include <memory>

#include "TweenFixture.h"

using namespace nocta;

namespace {
struct TweenTest : test::TweenFixture {
  float value = 0;
  int completions = 0;
  Tween& To(float end, float duration) {
    return tweens.Float([this] { return value; }, [this](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear)
        .OnComplete([this] { ++completions; });
  }
};

// Makes a tween from Update or LateUpdate, to see which tween step takes it.
class Starter : public Component {
  NOCTA_COMPONENT(Starter)
 public:
  void Update() override { Start(fromUpdate, updates); }
  void LateUpdate() override { Start(fromLate, lates); }
  float fromUpdate = 0, fromLate = 0;
  bool updates = false, lates = false;

 private:
  void Start(float& v, bool& once) {
    if (once) return;
    once = true;
    service<Tweens>()
        .Float([&v] { return v; }, [&v](float x) { v = x; }, 1, 1)
        .SetEase(Ease::Linear);
  }
};
void Starter::Describe(TypeBuilder<Starter>&) {}
}  // namespace

TEST_F(TweenTest, ReadsStartAfterDelayAndCompletesOnce) {
  To(10, 1).SetDelay(0.5f);
  Frames(1);  // 0.25 s: still waiting
  EXPECT_EQ(value, 0);
  value = 2;  // changed before the tween starts: that is where it starts from
  Frames(1);  // 0.5 s: starts at progress 0
  EXPECT_EQ(value, 2);
  Frames(2);  // 1.0 s: half way
  EXPECT_FLOAT_EQ(value, 6);
  EXPECT_EQ(completions, 0);
  Frames(2);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.activeCount(), 0u);
  value = 3;
  Frames(3);
  EXPECT_EQ(value, 3);  // finished tweens write nothing more
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RoundDurationEndsOnItsLastFrame) {
  // 50 frames of 0.02 s sum to a hair under 1 s in floats.
  To(1, 1);
  Frames(49, 0.02f);
  EXPECT_EQ(completions, 0);
  Frames(1, 0.02f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, ZeroDurationCompletesOnNextAdvanceEvenWhenPaused) {
  engine.SetPaused(true);
  To(5, 0);
  float unscaled = 0;
  tweens.Float([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1)
      .SetEase(Ease::Linear)
      .SetUnscaled();
  To(7, 1);                   // scaled: frozen while paused
  EXPECT_EQ(completions, 0);  // not when made
  EXPECT_EQ(value, 0);
  Frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(unscaled, 0.25f);
  Frames(3);
  EXPECT_EQ(unscaled, 1);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(tweens.activeCount(), 1u);
}

TEST_F(TweenTest, ScaledTimeFollowsTimeScale) {
  engine.time().timeScale = 0.5f;
  To(1, 1);
  float unscaled = 0;
  tweens.Float([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1)
      .SetEase(Ease::Linear)
      .SetUnscaled();
  Frames(2);
  EXPECT_EQ(value, 0.25f);
  EXPECT_EQ(unscaled, 0.5f);
}

// A frame happens at one engine time: a tween made in it, before the tween
// step or after, has run for no time and first advances in the next frame.
TEST_F(TweenTest, MadeInAFrameFirstAdvancesInTheNext) {
  auto& s = engine.world().CreateObject("s")->AddComponent<Starter>();
  Frames(1);  // Started() this frame, then Update and LateUpdate each make one
  EXPECT_EQ(s.fromUpdate, 0);
  EXPECT_EQ(s.fromLate, 0);
  Frames(1);
  EXPECT_EQ(s.fromUpdate, 0.25f);
  EXPECT_EQ(s.fromLate, 0.25f);
  Frames(3);
  EXPECT_EQ(s.fromUpdate, 1);
  EXPECT_EQ(s.fromLate, 1);
}

TEST_F(TweenTest, HandleStopAndComplete) {
  Handle<Tween> stopped(&To(1, 1));
  Handle<Tween> completed(&To(1, 1));
  Frames(1);
  stopped->Stop();
  EXPECT_FALSE(stopped);
  completed->Complete();
  EXPECT_FALSE(completed);
  EXPECT_EQ(completions, 1);  // the stopped one never completes
  EXPECT_EQ(value, 1);
  Frames(4);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, TargetDestroyedEndsQuietly) {
  Object* o = engine.world().CreateObject("o");
  int writes = 0;
  tweens.Float([] { return 0.0f; }, [&](float) { ++writes; }, 1, 1).SetTarget(*o).OnComplete([&] {
    ++completions;
  });
  Frames(1);
  EXPECT_EQ(writes, 1);
  engine.world().DestroyImmediate(o);
  Frames(8);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, FinishedTweensLetGoOfWhatTheyHold) {
  auto token = std::make_shared<int>(0);
  tweens.Float([token] { return 0.0f; }, [token](float) {}, 1, 0.25f);
  tweens.Float([token] { return 0.0f; }, [token](float) {}, 1, 5).Stop();
  Handle<Tween> inSequence(&tweens.Float([token] { return 0.0f; }, [token](float) {}, 1, 0.25f));
  tweens.NewSequence().Append(*inSequence).AppendCallback([token] {});
  EXPECT_EQ(token.use_count(), 8);
  Frames(1);
  EXPECT_EQ(token.use_count(), 1);
}

// Alpha fades of UI widgets: unscaled time, colour kept, widget destroyed.
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace nocta;

namespace {
struct WidgetFade : test::TweenFixture {};
}  // namespace

TEST_F(WidgetFade, FadesRunWhilePausedAndTouchOnlyAlpha) {
  Object* o = engine.world().CreateObject("panel");
  auto& image = o->AddComponent<Image>();
  auto& label = o->AddComponent<Text>();
  // Three different colour values make it visible if a fade changes or mixes up a channel other
  // than alpha.
  image.color = {0.2f, 0.4f, 0.6f, 1};
  label.color.a = 0;
  engine.SetPaused(true);
  Tween& out = tweens.FadeAlpha(image, 0, 1).SetEase(Ease::Linear);
  tweens.FadeAlpha(label, 1, 0.5f).SetEase(Ease::Linear);
  // Neither fade calls SetUnscaled: FadeAlpha sets it by itself, which is why both move while the
  // engine is paused.
  EXPECT_TRUE(out.isUnscaled());
  Frames(1);
  EXPECT_FLOAT_EQ(image.color.a, 0.75f);
  EXPECT_FLOAT_EQ(label.color.a, 0.5f);
  Frames(3);
  EXPECT_EQ(image.color, (Color{0.2f, 0.4f, 0.6f, 0}));
  EXPECT_EQ(label.color.a, 1);
}

TEST_F(WidgetFade, DestroyedWidgetEndsTheFadeQuietly) {
  Object* o = engine.world().CreateObject("panel");
  auto& image = o->AddComponent<Image>();
  bool completed = false;
  tweens.FadeAlpha(image, 0, 1).OnComplete([&] { completed = true; });
  Frames(1);
  o->DestroyComponent(&image);  // the widget goes, its object stays
  // With the first frame this makes 1.75 s, longer than the 1 s fade, so a fade tied to the
  // surviving object instead of the widget would have completed.
  Frames(6);
  EXPECT_FALSE(completed);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

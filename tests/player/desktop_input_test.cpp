#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Settings.h"
#include "game/GameTypes.h"
#include "game/player/KeyboardMove.h"
#include "game/player/LookArea.h"

using namespace nocta;

namespace {
struct DesktopInput : ::testing::Test {
  Engine engine;
  Input& in = engine.input();
  void SetUp() override {
    RegisterGameTypes();
    Settings::current() = Settings{};
  }
  void TearDown() override { Settings::current() = Settings{}; }
  void Frame(float dt = 1.0f / 60) { engine.Frame(dt); }
};
}  // namespace

TEST_F(DesktopInput, LookRatesFromDragsAreFrameRateIndependent) {
  auto& look = engine.world().CreateObject("look")->AddComponent<LookArea>();
  Frame();
  // The same 100-pixel drag to the right and up, at 60 and at 30 frames a
  // second: the turn (rate × time) comes out the same.
  float turned[2];
  float dts[2] = {1.0f / 60, 1.0f / 30};
  for (int i = 0; i < 2; ++i) {
    look.Drag({0, {0, 0}, {100, 40}, {0, 0}});
    Frame(dts[i]);
    turned[i] = in.axes().Get("MouseX") * dts[i];
    EXPECT_GT(in.axes().Get("MouseY"), 0) << "dragging up looks up";
  }
  EXPECT_GT(turned[0], 0);
  EXPECT_NEAR(turned[0], turned[1], 1e-6);
  Frame();
  EXPECT_EQ(in.axes().Get("MouseX"), 0);  // untouched: no look
  EXPECT_EQ(in.axes().Get("MouseY"), 0);

  Settings::current().invertY = true;
  Settings::current().lookSensitivity = 2;
  look.Drag({0, {0, 0}, {100, 40}, {0, 0}});
  Frame(dts[0]);
  EXPECT_LT(in.axes().Get("MouseY"), 0);
  EXPECT_NEAR(in.axes().Get("MouseX") * dts[0], 2 * turned[0], 1e-6);
}

TEST_F(DesktopInput, KeysDriveTheAxesOnlyWhileUsed) {
  engine.world().CreateObject("keys")->AddComponent<KeyboardMove>();
  in.axes().Set("Vertical", 0.5f);  // the on-screen stick holds it
  Frame();
  EXPECT_EQ(in.axes().Get("Vertical"), 0.5f);
  in.PressKey("w");
  in.PressKey("a");
  Frame();
  EXPECT_EQ(in.axes().Get("Vertical"), 1);
  EXPECT_EQ(in.axes().Get("Horizontal"), -1);
  in.ReleaseKey("w");
  in.ReleaseKey("a");
  Frame();
  EXPECT_EQ(in.axes().Get("Vertical"), 0);
  in.axes().Set("Horizontal", 0.3f);
  Frame();
  EXPECT_EQ(in.axes().Get("Horizontal"), 0.3f);
  // Key presses arrive in the frame's input step, as a device's would.
  struct TabPress : Platform {
    void PollInput(Input& i) override { i.PressKey("tab"); }
    void Render() override {}
  } tab;
  engine.SetPlatform(&tab);
  Frame();
  engine.SetPlatform(nullptr);
  EXPECT_TRUE(in.pointerCaptured);
}

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Settings.h"
#include "game/GameTypes.h"
#include "game/player/KeyboardMove.h"

using namespace nocta;

namespace {
struct DesktopInput : ::testing::Test {
  Engine engine;
  Input& in = engine.input();
  void SetUp() override { RegisterGameTypes(); }
  void Frame(float dt = 1.0f / 60) { engine.Frame(dt); }
};
}  // namespace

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

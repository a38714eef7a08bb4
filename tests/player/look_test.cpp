// Looking around with the player's look area: a drag turns the view by the
// same angle whatever the frame rate; a mouse turns by the look-speed
// setting alone, a finger with the player's look speed, which slows a long
// look down.
#include <algorithm>

#include "engine/core/Settings.h"
#include "game/player/LookArea.h"
#include "tests/player/PlayerFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {

// Degrees a reference pixel of a finger's drag turns: 0.0012 look units a
// pixel at 120 degrees a second per unit, or at 40.
constexpr float kFast = 0.0012f * 120, kSlow = 0.0012f * 40;

enum class By { kTouch, kMouse, kStick };

struct Look : PlayerFixture {
  LookArea* area = nullptr;

  void SetUp() override {
    PlayerFixture::SetUp();
    area = &engine->world().CreateObject("look")->AddComponent<LookArea>();
    Steps(1);
  }

  // Moves by `total` (pixels; for the stick its deflection, held) in even
  // parts over `seconds` (at least one frame) at `fps` frames a second,
  // then lets the view come to rest. A finger's moves come at most
  // `touchRate` times a second, as a screen senses them. Returns the turn
  // in degrees: x to the right, y up.
  Vec2 Turn(By by, Vec2 total, double seconds, int fps, int touchRate = 60) {
    Input& in = engine->input();
    Vec3 before = pm->camCurrentRot;
    const int frames = std::max(1, static_cast<int>(std::lround(seconds * fps)));
    const int every = std::max(1, fps / touchRate);
    const float dt = 1.0f / static_cast<float>(fps);
    const Vec2 part = total * (1.0f / static_cast<float>(frames));
    if (by == By::kMouse) in.PressKey("mouse right");
    for (int i = 0; i < frames; ++i) {
      if (by == By::kTouch && i % every == 0)
        area->Drag({1, {}, part * static_cast<float>(std::min(every, frames - i)), {}});
      if (by == By::kMouse) {
        in.axes().Set("mouse dx", part.x);
        in.axes().Set("mouse dy", part.y);
      }
      if (by == By::kStick) {
        in.axes().Set("pad rightx", total.x);
        in.axes().Set("pad righty", total.y);
      }
      engine->Frame(dt);
    }
    in.ReleaseKey("mouse right");
    for (const char* a : {"mouse dx", "mouse dy", "pad rightx", "pad righty"}) in.axes().Set(a, 0);
    for (int i = 0; i < 10; ++i) engine->Frame(dt);
    return {pm->camCurrentRot.y - before.y, before.x - pm->camCurrentRot.x};
  }
};

}  // namespace

TEST_F(Look, TheSameDragTurnsAsFarAtThirtySixtyAndAHundredTwentyFramesASecond) {
  // Touch: fast across and slow up and down; after 30 steps of one look
  // (0.6 s) slow across too. Mouse: 0.25 degrees a pixel. Stick: 150 and
  // 90 degrees a second.
  struct Case {
    const char* what;
    By by;
    Vec2 total;
    double seconds;
    Vec2 turn;
    float tolerance;
  } cases[] = {
      {"a short swipe", By::kTouch, {60, -30}, 0.2, {60 * kFast, -30 * kSlow}, 1e-3f},
      {"a flick in one frame", By::kTouch, {30, 0}, 0, {30 * kFast, 0}, 1e-3f},
      // Half of the drag before the slow-down, half after; the step that
      // switches takes up to a frame's part (16 pixels at 30 frames a
      // second) at either speed.
      {"a long drag", By::kTouch, {480, 0}, 1.2, {240 * (kFast + kSlow), 0}, 16 * (kFast - kSlow)},
      {"a mouse drag", By::kMouse, {200, -40}, 0.5, {50, -10}, 1e-3f},
      {"a mouse drag straight down", By::kMouse, {0, -80}, 0.5, {0, -20}, 1e-3f},
      {"the stick held", By::kStick, {1, -0.5f}, 1, {150, -45}, 1e-3f},
  };
  for (const Case& c : cases)
    for (int fps : {30, 60, 120}) {
      SetUp();
      Vec2 turn = Turn(c.by, c.total, c.seconds, fps);
      EXPECT_NEAR(turn.x, c.turn.x, c.tolerance) << c.what << " at " << fps;
      EXPECT_NEAR(turn.y, c.turn.y, c.tolerance) << c.what << " at " << fps;
    }
}

TEST_F(Look, TheMouseTurnsByTheLookSpeedSettingAndNeverSlowsDown) {
  // A long drag, far past the finger's slow-down, turns in proportion.
  struct Case {
    float lookSpeed;
    bool invertY;
    Vec2 turn;
  } cases[] = {
      {1, false, {200, -20}},
      {0.5f, false, {100, -10}},
      {3, false, {600, -60}},
      {1, true, {200, 20}},
  };
  for (const Case& c : cases) {
    SetUp();
    engine->settings().lookSensitivity = c.lookSpeed;
    engine->settings().invertY = c.invertY;
    Vec2 turn = Turn(By::kMouse, {800, -80}, 2, 60);
    EXPECT_NEAR(turn.x, c.turn.x, 1e-2f) << c.lookSpeed;
    // Looking up stops at 5 degrees.
    EXPECT_NEAR(turn.y, std::min(c.turn.y, 5.0f), 1e-2f) << c.lookSpeed << " " << c.invertY;
  }
}

TEST_F(Look, AFingerTurnsAThirdAsFastAfterThirtyStepsAndTheSettingScalesIt) {
  // One step a frame; every step of the drag turns the view.
  auto perStep = [&](float lookSpeed) {
    engine->settings().lookSensitivity = lookSpeed;
    std::vector<float> turns;
    for (int i = 0; i < 40; ++i) {
      float yaw = pm->camCurrentRot.y;
      area->Drag({1, {}, {10, 0}, {}});
      Steps(1);
      if (i > 0)
        turns.push_back(pm->camCurrentRot.y - yaw);  // the first frame's step precedes its drag
    }
    Turn(By::kTouch, {}, 0.2, 50);  // lets go
    return turns;
  };
  std::vector<float> turns = perStep(1);
  for (size_t i = 0; i < 30; ++i) ASSERT_NEAR(turns[i], 10 * kFast, 1e-4) << i;
  for (size_t i = 30; i < turns.size(); ++i) ASSERT_NEAR(turns[i], 10 * kSlow, 1e-4) << i;
  // After letting go the look starts fast again.
  turns = perStep(2);
  EXPECT_NEAR(turns[0], 2 * 10 * kFast, 1e-4);
  EXPECT_NEAR(turns[35], 2 * 10 * kSlow, 1e-4);
}

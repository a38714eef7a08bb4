#include <functional>

#include "../flow/StageFixture.h"
#include "game/flow/PauseMenu.h"
#include "game/player/MyJoystick2.h"

using namespace nocta;
using test::StageFixture;

namespace {

// Fingers on the screen, handed to the engine in each frame's input step so
// that the user interface routes them as it routes real touches.
class Fingers : public Platform {
 public:
  void PollInput(Input& input) override {
    auto& pointers = input.mutablePointers();
    for (auto& [id, at] : down_) pointers.push_back({id, at, {}, true, false, true});
    for (auto& [id, at] : moves_)
      for (auto& p : pointers)
        if (p.id == id) {
          p.delta = at - p.position;
          p.position = at;
        }
    for (int id : up_)
      for (auto& p : pointers)
        if (p.id == id) p.up = true, p.held = false;
    down_.clear();
    moves_.clear();
    up_.clear();
  }
  void Render() override {}
  void Down(int id, Vec2 at) { down_.emplace_back(id, at); }
  void Move(int id, Vec2 at) { moves_.emplace_back(id, at); }
  void Up(int id) { up_.push_back(id); }

 private:
  std::vector<std::pair<int, Vec2>> down_, moves_;
  std::vector<int> up_;
};

struct StageSticksTest : StageFixture {
  Fingers fingers;
  void SetUp() override {
    StageFixture::SetUp();
    engine->SetPlatform(&fingers);
  }
  float Axis(const char* name) { return engine->input().axes().Get(name); }
  // A short tap at the middle of `o`'s rectangle.
  void Tap(Object& o) {
    Vec3 at = o.transform().position();
    fingers.Down(1, {at.x, at.y});
    Frames(1);
    fingers.Up(1);
    Frames(1);
  }
};

// Walking with the left thumb and touching the right part of the screen
// with the other: each control keeps its own finger.
TEST_F(StageSticksTest, BothSticksTakeTheirOwnFingers) {
  Vec3 rest = Find("/UI/Controls/MoveStick/Knob")->transform().position();
  Vec2 knob{rest.x, rest.y};
  // While the loading curtain is up it takes every touch.
  fingers.Down(1, knob + Vec2{50, 0});
  Frames(1);
  EXPECT_EQ(Axis("Horizontal"), 0);
  fingers.Up(1);
  Frames(70);

  fingers.Down(1, knob + Vec2{50, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(Axis("Horizontal"), 0.5f);
  fingers.Move(1, knob + Vec2{50, 150});
  Frames(1);
  EXPECT_FLOAT_EQ(Axis("Vertical"), 1);

  auto* floating = Find("/UI/Controls/TouchArea/FloatingStick")->GetComponent<MyJoystick2>();
  ASSERT_NE(floating, nullptr);
  EXPECT_EQ(floating->transform().localScale(), Vec3{});
  fingers.Down(2, {1000, 300});
  Frames(1);
  EXPECT_EQ(floating->transform().localScale(), Vec3::One());
  Vec3 base = floating->transform().position();
  EXPECT_NEAR(base.x, 1000, 1e-3);
  EXPECT_NEAR(base.y, 300, 1e-3);
  fingers.Move(2, {1030, 340});
  Frames(1);
  EXPECT_NEAR(floating->Position().x, 0.3f, 1e-4);
  EXPECT_NEAR(floating->Position().y, 0.4f, 1e-4);
  EXPECT_FLOAT_EQ(Axis("Horizontal"), 0.5f);  // the walk goes on

  fingers.Up(1);
  fingers.Up(2);
  Frames(1);
  EXPECT_EQ(Axis("Horizontal"), 0);
  EXPECT_EQ(Axis("Vertical"), 0);
  EXPECT_EQ(floating->transform().localScale(), Vec3{});
  Vec3 back = Find("/UI/Controls/MoveStick/Knob")->transform().position();
  EXPECT_NEAR(back.x, rest.x, 1e-3);
  EXPECT_NEAR(back.y, rest.y, 1e-3);
}

// The pause button sits where a resume shows it again: a touch player can
// still pause after being caught.
TEST_F(StageSticksTest, PauseButtonAnswersAfterAResume) {
  Object* button = nullptr;
  engine->world().ForEachObject([&](Object& o) {
    if (o.name() == "PauseButton") button = &o;
  });
  ASSERT_NE(button, nullptr);
  PauseMenu& pause = *Find("/Pause")->GetComponent<PauseMenu>();
  Seconds(1.5);  // the curtain is up
  Tap(*button);
  ASSERT_TRUE(engine->paused());
  pause.Resume();
  Frames(1);

  gm().fin = true;
  gm().DispFinCanvas();
  Seconds(1.1);
  gm().Continue();
  Frames(2);
  Tap(*button);
  EXPECT_TRUE(engine->paused());
  EXPECT_TRUE(pause.isOpen());
}

}  // namespace

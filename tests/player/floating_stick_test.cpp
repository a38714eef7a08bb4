#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/player/MyJoystick2.h"
#include "game/player/TouchEventHandler.h"

using namespace nocta;

namespace {

// A touch area centred at (960, 360) with the floating stick on it.
struct FloatingStickTest : ::testing::Test {
  Engine engine;
  Object* area = nullptr;
  TouchEventHandler* touch = nullptr;
  MyJoystick2* stick = nullptr;
  std::vector<std::string> events;

  void SetUp() override {
    area = engine.world().CreateObject("TouchArea");
    area->transform().SetPosition({960, 360, 0});
    touch = &area->AddComponent<TouchEventHandler>();
    Object* base = engine.world().CreateObject("FloatingStick", area);
    stick = &base->AddComponent<MyJoystick2>();
    touch->onBeginDrag.Subscribe([this] { events.push_back("beginDrag"); });
    touch->onDrag.Subscribe([this](Vec2) { events.push_back("drag"); });
    touch->onEndDrag.Subscribe([this] { events.push_back("endDrag"); });
    touch->onBeginPinch.Subscribe([this] { events.push_back("beginPinch"); });
    touch->onPinch.Subscribe(
        [this](float d) { events.push_back("pinch " + std::to_string(int(d))); });
    touch->onEndPinch.Subscribe([this] { events.push_back("endPinch"); });
  }

  static PointerEvent Event(int id, Vec2 at, Vec2 delta = {}) {
    PointerEvent e;
    e.pointerId = id;
    e.position = at;
    e.delta = delta;
    return e;
  }
  // A finger pressing and moving as the pointer routing reports it.
  void Down(int id, Vec2 at) { touch->PointerDown(Event(id, at)); }
  void Move(int id, Vec2 from, Vec2 to, bool first = false) {
    PointerEvent e = Event(id, to, to - from);
    if (first) touch->BeginDrag(e);
    touch->Drag(e);
  }
  void Up(int id, Vec2 at, bool dragged = true) {
    touch->PointerUp(Event(id, at));
    if (dragged) touch->EndDrag(Event(id, at));
  }

  Transform& base() { return stick->transform(); }
  Vec3 BaseOnScreen() { return base().position(); }
  Vec3 KnobOnScreen() { return stick->_stick->transform().position(); }
  bool Shown() { return base().localScale() == Vec3::One(); }
  bool Hidden() { return base().localScale() == Vec3{}; }
};

TEST_F(FloatingStickTest, MakesItsKnobAndStartsHidden) {
  Object* knob = stick->_stick.get();
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(knob->name(), "Stick");
  EXPECT_EQ(knob->parent(), &stick->object());
  ASSERT_NE(knob->GetComponent<Image>(), nullptr);
  EXPECT_FALSE(knob->GetComponent<Image>()->catchesTouches);
  EXPECT_TRUE(Hidden());
}

TEST_F(FloatingStickTest, ShowsUnderTheFingerFollowsWithinTheRadiusAndHidesOnRelease) {
  Down(1, {1100, 300});
  EXPECT_TRUE(Shown());
  EXPECT_EQ(BaseOnScreen(), (Vec3{1100, 300, 0}));
  EXPECT_EQ(KnobOnScreen(), (Vec3{1100, 300, 0}));
  EXPECT_EQ(stick->Position(), (Vec2{0, 0}));

  struct Case {
    Vec2 finger;
    Vec3 knob;  // offset from the base
    Vec2 position;
  };
  const Case cases[] = {
      {{1130, 340}, {30, 40, 0}, {0.3f, 0.4f}},
      {{1400, 700}, {60, 80, 0}, {0.6f, 0.8f}},  // 500 px out: on the circle, same direction
      {{1100, 100}, {0, -100, 0}, {0, -1}},
      {{1000, 300}, {-100, 0, 0}, {-1, 0}},
  };
  Vec2 last{1100, 300};
  bool first = true;
  for (const Case& c : cases) {
    Move(1, last, c.finger, first);
    first = false;
    last = c.finger;
    Vec3 offset = KnobOnScreen() - BaseOnScreen();
    EXPECT_NEAR(offset.x, c.knob.x, 1e-3) << c.finger.x << "," << c.finger.y;
    EXPECT_NEAR(offset.y, c.knob.y, 1e-3) << c.finger.x << "," << c.finger.y;
    EXPECT_NEAR(stick->Position().x, c.position.x, 1e-5);
    EXPECT_NEAR(stick->Position().y, c.position.y, 1e-5);
  }
  EXPECT_TRUE(Shown());
  EXPECT_EQ(BaseOnScreen(), (Vec3{1100, 300, 0}));  // the base stays where the touch began

  Up(1, last);
  EXPECT_TRUE(Hidden());
  EXPECT_EQ(stick->Position(), (Vec2{0, 0}));
}

// The thumb on the movement stick is another touch on the screen, but not
// on this area: the floating stick keeps following the other finger.
TEST_F(FloatingStickTest, FollowsWhileAnotherFingerHoldsTheMovementStick) {
  auto& pointers = engine.input().mutablePointers();
  pointers.push_back({1, {1100, 300}, {}, false, false, true});
  pointers.push_back({2, {200, 150}, {}, false, false, true});
  ASSERT_EQ(engine.input().touchCount(), 2);
  Down(1, {1100, 300});
  Move(1, {1100, 300}, {1150, 300}, true);
  EXPECT_NEAR(stick->Position().x, 0.5f, 1e-5);
  EXPECT_EQ(events, (std::vector<std::string>{"beginDrag", "drag"}));
}

TEST_F(FloatingStickTest, SecondFingerTurnsTheDragIntoAPinchAndHidesTheStick) {
  Down(1, {1000, 300});
  Move(1, {1000, 300}, {1020, 300}, true);
  ASSERT_TRUE(Shown());
  ASSERT_TRUE(touch->IsDragging());

  Down(2, {1200, 300});
  Move(2, {1200, 300}, {1220, 300}, true);  // begins its drag: two fingers moving
  EXPECT_TRUE(Hidden());
  EXPECT_FALSE(touch->IsDragging());
  EXPECT_TRUE(touch->IsPinching());
  Move(1, {1020, 300}, {1000, 300});  // a drag begins again, quietly
  Move(1, {1000, 300}, {980, 300});   // the fingers part: 240 px now, 200 at the start
  EXPECT_TRUE(Hidden());

  events.clear();
  Up(2, {1220, 300});
  EXPECT_FALSE(touch->IsPinching());
  // The finger left on the area drags again, but the stick waits for a new
  // touch.
  Move(1, {980, 300}, {960, 300});
  Move(1, {960, 300}, {940, 300});
  EXPECT_TRUE(Hidden());
  EXPECT_EQ(stick->Position(), (Vec2{0, 0}));
  Up(1, {940, 300});
  Down(3, {1100, 500});
  EXPECT_TRUE(Shown());
  EXPECT_EQ(BaseOnScreen(), (Vec3{1100, 500, 0}));
}

TEST_F(FloatingStickTest, PinchReportsTheChangeOfFingerDistance) {
  Down(1, {1000, 300});
  Down(2, {1200, 300});
  Move(1, {1000, 300}, {990, 300}, true);
  Move(2, {1200, 300}, {1210, 300}, true);  // 220 apart: the pinch begins
  Move(1, {990, 300}, {960, 300});          // a drag begins
  Move(1, {960, 300}, {950, 300});          // 260 apart: +40
  Move(2, {1210, 300}, {1200, 300});        // a drag begins
  Move(2, {1200, 300}, {1190, 300});        // 240 apart: -20
  EXPECT_EQ(events, (std::vector<std::string>{"beginDrag", "beginDrag", "endDrag", "beginPinch",
                                              "beginDrag", "endDrag", "pinch 40", "beginDrag",
                                              "endDrag", "pinch -20"}));
  events.clear();
  Up(1, {950, 300});
  EXPECT_EQ(events, (std::vector<std::string>{"endPinch", "endDrag"}));
}

// A handler that goes away (its object destroyed with its scene) is no
// longer called; the event source outliving it stays safe.
TEST_F(FloatingStickTest, DestroyedStickIsNoLongerCalled) {
  Handle<MyJoystick2> gone(stick);
  size_t before = touch->onBeginPress.count();
  engine.world().DestroyImmediate(&stick->object());
  EXPECT_FALSE(gone);
  EXPECT_EQ(touch->onBeginPress.count(), before - 1);
  Down(1, {1000, 300});
  Up(1, {1000, 300}, false);
}

TEST(TouchEventHandlerInstance, MissingSourceLeavesTheStickHidden) {
  Engine engine;
  std::vector<std::string> lines;
  Log::SetObserver([&](std::string_view m) { lines.emplace_back(m); });
  Object* base = engine.world().CreateObject("FloatingStick");
  MyJoystick2& stick = base->AddComponent<MyJoystick2>();
  Log::SetObserver(nullptr);
  EXPECT_EQ(lines, (std::vector<std::string>{"TouchEventHandler is nothing"}));
  EXPECT_EQ(stick.transform().localScale(), Vec3{});
}

}  // namespace

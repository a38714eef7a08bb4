/*
 * Feeds made-up finger and mouse events to a PointerTracker and checks the pointers that Input
 * then lists. The tracker turns device finger numbers into small ids from 1 up, while the mouse
 * shows as id 0. A released pointer stays listed until the next frame begins, so its id is not
 * free before then. Tests step frames through the fixture, which shares one Input and one tracker.
 */
#ifdef NOCTA_RENDER_TESTS
#include <gtest/gtest.h>

#include "engine/platform/PointerTracker.h"

using namespace nocta;

namespace {

struct Touches : ::testing::Test {
  Input input;
  PointerTracker tracker;
  void NextFrame() {
    input.BeginFrame();
    tracker.BeginFrame();
  }
  // Null when no pointer has the id, so tests assert on it before reading through it.
  const Pointer* Get(int id) const {
    for (auto& p : input.pointers())
      if (p.id == id) return &p;
    return nullptr;
  }
};

}  // namespace

TEST_F(Touches, FingersTakeTheLowestFreeIdFromOne) {
  const int64_t a = 9001, b = 77, c = 5;  // the device's own finger numbers
  tracker.Down(input, a, {10, 20});
  tracker.Down(input, b, {30, 40});
  EXPECT_EQ(tracker.IdOf(a), 1);
  EXPECT_EQ(tracker.IdOf(b), 2);
  EXPECT_EQ(input.touchCount(), 2);
  ASSERT_NE(Get(1), nullptr);
  EXPECT_TRUE(Get(1)->down && Get(1)->held);

  NextFrame();
  tracker.Up(input, a, {12, 20});
  tracker.Down(input, c, {50, 50});  // id 1 still shows its release this frame
  EXPECT_EQ(tracker.IdOf(c), 3);
  ASSERT_NE(Get(1), nullptr);
  EXPECT_TRUE(Get(1)->up);
  EXPECT_FALSE(Get(1)->held);

  NextFrame();
  EXPECT_EQ(Get(1), nullptr);  // gone once its frame is over
  const int64_t d = 1234;
  // Ids 2 and 3 are still held, so 1 is the lowest one free.
  tracker.Down(input, d, {0, 0});
  EXPECT_EQ(tracker.IdOf(d), 1);
  EXPECT_FALSE(Get(2)->down);  // still held from before
  EXPECT_TRUE(Get(2)->held);
}

TEST_F(Touches, DeltasAddUpWithinAFrameAndRestartEachFrame) {
  tracker.Down(input, PointerTracker::kMouse, {100, 100});
  tracker.Move(input, PointerTracker::kMouse, {110, 95});
  tracker.Move(input, PointerTracker::kMouse, {120, 90});
  ASSERT_NE(Get(0), nullptr);
  EXPECT_EQ(Get(0)->delta, (Vec2{20, -10}));
  EXPECT_EQ(Get(0)->position, (Vec2{120, 90}));
  EXPECT_EQ(input.touchCount(), 0);  // the mouse is no touch
  NextFrame();
  EXPECT_EQ(Get(0)->delta, (Vec2{0, 0}));
  // The release carries a movement too: 125 - 120 gives 5, measured from the position kept over
  // the frame change.
  tracker.Up(input, PointerTracker::kMouse, {125, 90});
  EXPECT_EQ(Get(0)->delta, (Vec2{5, 0}));
  tracker.Move(input, PointerTracker::kMouse, {300, 300});  // hovering: no pointer
  EXPECT_EQ(Get(0)->position, (Vec2{125, 90}));
}

TEST_F(Touches, TapWithinOneFrameAndCancelOnFocusLoss) {
  tracker.Down(input, 3, {5, 5});
  tracker.Up(input, 3, {5, 5});
  ASSERT_NE(Get(1), nullptr);
  // Both edges stay visible, so a tap shorter than a frame is not lost.
  EXPECT_TRUE(Get(1)->down && Get(1)->up && !Get(1)->held);
  NextFrame();
  EXPECT_TRUE(input.pointers().empty());

  tracker.Down(input, 3, {5, 5});
  tracker.Down(input, PointerTracker::kMouse, {1, 1});
  NextFrame();
  tracker.CancelAll(input);
  for (auto& p : input.pointers()) EXPECT_TRUE(p.up && !p.held) << p.id;
  // The finger's number is forgotten at once, though its pointer stays listed until the next
  // frame.
  EXPECT_EQ(tracker.IdOf(3), -1);
  NextFrame();
  EXPECT_TRUE(input.pointers().empty());
}

#endif  // NOCTA_RENDER_TESTS

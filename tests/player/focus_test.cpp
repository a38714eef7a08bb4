// The focus ray and the buttons it shows.
#include "game/house/MyDoor.h"
#include "tests/player/PlayerFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {
enum { kKnock = 3, kTake = 4, kUse = 5, kOpenClose = 6, kSafe = 9, kPoster = 12 };

struct Focus : PlayerFixture {
  // Turns the view to yaw `deg` (0 looks along +z, 90 along +x).
  void LookAt(float deg) {
    pm->camCurrentRot = {0, deg, 0};
    camera().transform().SetLocalEulerAngles(pm->camCurrentRot);
  }
  // Ray casts happen every second step; two steps always include one.
  void Cast() { Steps(2); }
};
}  // namespace

TEST_F(Focus, FindsTargetsWithinReachOnly) {
  struct Case {
    float distance;
    bool found;
  } cases[] = {{1.0f, true}, {2.04f, true}, {2.1f, false}};
  for (auto& c : cases) {
    Start();
    Item("Cup", c.distance, 5, "カップ");
    Steps(1);
    EXPECT_FALSE(Slot(kTake)) << "the first step does not cast";
    Steps(1);
    EXPECT_EQ(Slot(kTake), c.found) << c.distance;
    EXPECT_EQ(PlayerSearch::instance()->focus, c.found);
    if (c.found) {
      EXPECT_EQ(FocusName(), "カップ");
      EXPECT_TRUE(FocusNameShown());
    }
  }
}

TEST_F(Focus, LayersInFrontOfAnItem) {
  enum Outcome { kEnds, kSeenThrough, kFocused };
  struct Case {
    int layer;
    Outcome outcome;
  } cases[] = {{8, kEnds},    {9, kEnds},        {0, kEnds},         {15, kEnds},
               {12, kEnds},   {2, kSeenThrough}, {10, kSeenThrough}, {16, kSeenThrough},
               {5, kFocused}, {11, kFocused},    {1, kFocused},      {17, kFocused}};
  for (auto& c : cases) {
    Start();
    Item("Cup", 1.5f, 5, "カップ");
    Object* blocker = Target("Blocker", 0.8f, "Untagged", c.layer, {1, 1, 0.05f});
    Cast();
    PlayerSearch& ray = *PlayerSearch::instance();
    EXPECT_EQ(Slot(kTake), c.outcome == kSeenThrough) << "layer " << c.layer;
    EXPECT_EQ(ray.focus, c.outcome != kEnds) << "layer " << c.layer;
    if (c.outcome == kFocused) {  // untagged: focused, but it shows nothing
      EXPECT_EQ(ray.oldcol.get(), blocker->GetComponent<BoxCollider>()) << "layer " << c.layer;
    }
  }
}

TEST_F(Focus, SurfacesEndTheFocus) {
  Item("Cup", 1.0f, 5, "カップ");
  Cast();
  ASSERT_TRUE(Slot(kTake));
  // A wall slides in between: the focus is lost and the take button goes.
  Target("Wall", 0.5f, "Untagged", 8, {1, 1, 0.05f});
  Cast();
  EXPECT_FALSE(Slot(kTake));
  EXPECT_FALSE(FocusNameShown());
  EXPECT_FALSE(PlayerSearch::instance()->focus);
  EXPECT_FALSE(items().focus);
  EXPECT_NE(items().focusItem.get(), nullptr) << "the last focused collider is kept";
  // Empty space does the same.
  LookAt(180);
  Cast();
  EXPECT_FALSE(PlayerSearch::instance()->focus);
}

TEST_F(Focus, TagsShowTheirButtons) {
  struct Case {
    const char* tag;
    std::vector<int> shown;
  } cases[] = {{"Item", {kTake}},          {"Panel", {kKnock, kUse}},   {"Gimic", {kUse}},
               {"SafeBox", {kSafe, kUse}}, {"Poster", {kPoster, kUse}}, {"GimicFin", {}}};
  for (auto& c : cases) {
    Start();
    Thing("Thing", 1.0f, c.tag, 77, "本棚");
    Cast();
    for (int s = 2; s <= 12; ++s) {
      bool expected = std::find(c.shown.begin(), c.shown.end(), s) != c.shown.end();
      EXPECT_EQ(Slot(s), expected) << c.tag << " slot " << s;
    }
    EXPECT_EQ(FocusNameShown(), !c.shown.empty()) << c.tag;
    EXPECT_TRUE(PlayerSearch::instance()->focus) << c.tag << " counts as focused";
  }
}

TEST_F(Focus, GimmickIdOutlivesTheFocus) {
  Thing("Shelf", 1.0f, "Gimic", 77, "本棚");
  Steps(1);
  EXPECT_EQ(pm->gimicID, 0);
  Cast();
  EXPECT_EQ(pm->gimicID, 77);
  LookAt(180);
  Cast();
  EXPECT_FALSE(Slot(kUse));
  EXPECT_EQ(pm->gimicID, 77);
  Thing("Panel", 1.0f, "Panel", 5, "壁");
  LookAt(0);
  Cast();
  EXPECT_EQ(pm->gimicID, 77) << "only a gimmick sets it";
}

TEST_F(Focus, PassingStraightBetweenTargets) {
  // A door ahead and an item to the right; the view turns between them
  // without crossing anything else.
  Object* door = Thing("Door", 1.0f, "Door", 0, "", 17);
  Object* cup = Item("Cup", 1.0f, 5, "カップ");
  cup->transform().SetPosition({1.1f, 1.65f, 0});
  Cast();
  ASSERT_TRUE(Slot(kOpenClose));
  EXPECT_EQ(pm->focusedDoor(), door->GetComponent<BoxCollider>());
  LookAt(90);
  Cast();
  EXPECT_FALSE(Slot(kOpenClose)) << "leaving a door clears its buttons";
  EXPECT_FALSE(Slot(kUse));
  EXPECT_TRUE(Slot(kTake));
  EXPECT_EQ(pm->focusedDoor(), door->GetComponent<BoxCollider>()) << "the door is kept";

  // From a poster straight to the door: the poster's button stays.
  Start();
  Thing("Poster", 1.0f, "Poster", 0, "ポスター");
  Object* door2 = Thing("Door", 1.0f, "Door", 0, "", 17);
  door2->transform().SetPosition({1.1f, 1.65f, 0});
  Cast();
  ASSERT_TRUE(Slot(kPoster));
  LookAt(90);
  Cast();
  EXPECT_TRUE(Slot(kPoster));
  EXPECT_TRUE(Slot(kOpenClose));
  LookAt(180);
  Cast();
  EXPECT_FALSE(Slot(kPoster));
  EXPECT_FALSE(Slot(kOpenClose));
}

TEST_F(Focus, SameTargetIsNotFocusedAgain) {
  Item("Cup", 1.0f, 5, "カップ");
  Cast();
  ASSERT_TRUE(Slot(kTake));
  // Were the focus redone, the button would come back.
  pm->btnG[kTake]->SetActive(false);
  Steps(20);
  EXPECT_FALSE(Slot(kTake));
}

TEST_F(Focus, OpenCloseButtonTogglesTheLastFocusedDoor) {
  Object* door = Thing("Door", 1.0f, "Door", 0, "", 17);
  auto& d = door->AddComponent<MyDoor>();
  d.doorName = "書斎のドア";
  Cast();
  EXPECT_EQ(FocusName(), "書斎のドア");
  EXPECT_TRUE(FocusNameShown());
  ASSERT_TRUE(Slot(kOpenClose));
  pm->DoorOpCl();
  EXPECT_TRUE(d._GetSTOpened());
  // The door is kept after the focus is lost.
  LookAt(180);
  Cast();
  EXPECT_FALSE(Slot(kOpenClose));
  pm->DoorOpCl();
  EXPECT_FALSE(d._GetSTOpened());
}

TEST_F(Focus, EachButtonOperationSwitchesItsOwnSlot) {
  struct Case {
    void (*show)(PlayerManager&, bool);
    int slot;
  } cases[] = {{[](PlayerManager& p, bool b) { p.DispDropBtn(b); }, 2},
               {[](PlayerManager& p, bool b) { p.DispKnockBtn(b); }, 3},
               {[](PlayerManager& p, bool b) { p.DispShelfBtn(b); }, 7},
               {[](PlayerManager& p, bool b) { p.DispBunnyBtn(b); }, 8},
               {[](PlayerManager& p, bool b) { p.DispSafeBoxBtn(b); }, 9},
               {[](PlayerManager& p, bool b) { p.DispHoneyBtn(b); }, 10},
               {[](PlayerManager& p, bool b) { p.DispFBoxBtn(b); }, 11},
               {[](PlayerManager& p, bool b) { p.DispPosterBtn(b); }, 12}};
  Steps(1);
  for (const Case& c : cases) {
    c.show(*pm, true);
    for (int s = 2; s <= 12; ++s) {
      bool shown = Slot(s);
      EXPECT_EQ(shown, s == c.slot) << "slot " << c.slot << " shows " << s;
    }
    c.show(*pm, false);
    EXPECT_FALSE(Slot(c.slot));
  }
  // The focus hides every slot from 3 up, and never the posture or drop ones.
  pm->DispDropBtn(true);
  for (const Case& c : cases) c.show(*pm, true);
  items().OffFocus();
  EXPECT_TRUE(Slot(0));
  EXPECT_TRUE(Slot(2));
  for (int s = 3; s <= 12; ++s) EXPECT_FALSE(Slot(s)) << s;
}

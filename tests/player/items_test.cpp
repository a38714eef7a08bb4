// Taking, dropping and using items; knocking panels.
#include "engine/physics/Collider.h"
#include "game/flow/SoundMaster.h"
#include "tests/player/PlayerFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {
// Follows items from the focus into the hand and out again, and tries them on gimmicks. A test
// puts a target in view, casts so that it is focused, then calls GetItem, DropItem or UseItem and
// compares the hand, the carried name, itemID, the buttons and the sounds. Played returns the
// sounds since its last call, so a bare call to it discards what the setup made. Carry leaves the
// view at 180, which is why later targets are moved to negative z.
enum { kDrop = 2, kTake = 4, kUse = 5 };

struct Items : PlayerFixture {
  Object* Hand() { return items().rhand.get(); }
  void Cast() { Steps(2); }
  void LookAt(float deg) {
    pm->camCurrentRot = {0, deg, 0};
    camera().transform().SetLocalEulerAngles(pm->camCurrentRot);
  }
  // A taken item becomes a child of the hand, so its parent tells whether it is held.
  bool InHand(Object* o) { return o->parent() == Hand(); }
  AudioSource& Buzzer() { return *SoundMaster::instance()->SEAudioBuzzer(); }
  // Takes the item `distance` ahead, then looks away so nothing is in view.
  Object* Carry(int id, const std::string& name = "物") {
    // Needs an empty hand: with something already held, GetItem throws that first and takes the
    // new item only after a wait, so the object returned would not be in the hand yet.
    LookAt(0);
    Object* o = Item("Carried" + std::to_string(id), 1.0f, id, name);
    Cast();
    pm->GetItem();
    LookAt(180);
    Cast();
    return o;
  }
};
}  // namespace

TEST_F(Items, TakeShowsTheItemInTheHand) {
  Object* cup = Item("Cup", 1.0f, 5, "カップ");
  Cast();
  EXPECT_EQ(Carried(), "---");
  Played();
  pm->GetItem();
  EXPECT_TRUE(InHand(cup));
  EXPECT_EQ(cup->transform().position(), Hand()->transform().position());
  // While held, the item is a kinematic trigger, so physics neither moves it nor lets it block
  // anything; dropping it reverts both flags.
  EXPECT_TRUE(cup->GetComponent<BoxCollider>()->isTrigger);
  EXPECT_TRUE(cup->GetComponent<RigidBody>()->isKinematic);
  EXPECT_EQ(Carried(), "カップ");
  EXPECT_EQ(pm->itemID, 5);
  EXPECT_TRUE(Slot(kDrop));
  EXPECT_TRUE(items().haveItem);
  auto p = Played();
  EXPECT_EQ(Clicks(p), 1);
  EXPECT_EQ(Drops(p), 0);
  // The item moves with the view.
  LookAt(90);
  Steps(1);
  EXPECT_EQ(cup->transform().position(), Hand()->transform().position());
}

TEST_F(Items, DropThrowsTheItemForward) {
  Object* cup = Carry(5, "カップ");
  Played();
  pm->DropItem();
  EXPECT_FALSE(InHand(cup));
  EXPECT_FALSE(cup->GetComponent<BoxCollider>()->isTrigger);
  EXPECT_FALSE(cup->GetComponent<RigidBody>()->isKinematic);
  EXPECT_EQ(Carried(), "---");
  EXPECT_EQ(pm->itemID, 0);
  EXPECT_FALSE(Slot(kDrop));
  EXPECT_EQ(Drops(Played()), 1);
  Vec3 at = cup->transform().position();
  // The velocity is read after a step, when the throw has also moved the item.
  Steps(1);
  // Looking along -z: forward of the view is -z, its left is +x.
  Vec3 v = cup->GetComponent<RigidBody>()->velocity();
  EXPECT_LT(v.z, 0);
  EXPECT_GT(v.x, 0);
  EXPECT_NE(cup->transform().position(), at);
  // Nothing carried: a second drop does nothing.
  pm->DropItem();
  EXPECT_EQ(Drops(Played()), 0);
}

TEST_F(Items, SecondTakeWaitsForTheFirstToBeThrown) {
  Object* first = Carry(5, "カップ");
  Object* second = Item("Key", 1.0f, 99, "鍵");
  second->transform().SetPosition({0, 1.65f, -1.1f});
  Cast();
  ASSERT_TRUE(Slot(kTake));
  pm->GetItem();
  EXPECT_FALSE(InHand(first)) << "the first is thrown at once";
  EXPECT_FALSE(InHand(second));
  EXPECT_EQ(Carried(), "---");
  // 0.18 s falls just short of the 0.2 s wait, and the further 0.04 s brings the total to 0.22 s,
  // just past it.
  Seconds(0.18);
  EXPECT_FALSE(InHand(second));
  Seconds(0.04);
  EXPECT_TRUE(InHand(second)) << "taken 0.2 s later";
  EXPECT_EQ(Carried(), "鍵");
  EXPECT_EQ(pm->itemID, 99);
  EXPECT_TRUE(Slot(kDrop));
}

TEST_F(Items, OnlyAnItemIsTakenAfterTheWait) {
  // During the wait the view moves from the item to a door: the door stays
  // where it is and the hand stays empty.
  Carry(5);
  Object* key = Item("Key", 1.0f, 99, "鍵");
  key->transform().SetPosition({0, 1.65f, -1.1f});
  Object* door = Thing("Door", 1.0f, "Door", 0, "", 17);
  door->transform().SetPosition({1.2f, 1.65f, 0});
  Cast();
  pm->GetItem();
  LookAt(90);
  Cast();
  // Makes sure the focus has really moved to the door before the wait runs out; otherwise the
  // checks below would prove nothing about doors.
  ASSERT_EQ(items().focusItem.get(), door->GetComponent<BoxCollider>());
  Played();
  Seconds(0.3);
  EXPECT_EQ(door->parent(), nullptr);
  EXPECT_FALSE(door->GetComponent<BoxCollider>()->isTrigger);
  // The key is not taken either: what was in view when the wait began does not count once the view
  // has left it.
  EXPECT_FALSE(InHand(key));
  EXPECT_FALSE(items().haveItem);
  EXPECT_EQ(Carried(), "---");
  EXPECT_EQ(pm->itemID, 0);
  EXPECT_FALSE(Slot(kDrop));
  EXPECT_EQ(Clicks(Played()), 1) << "the routine still ends with its click";
}

TEST_F(Items, KnockedPanelFallsForGood) {
  Object* panel = Thing("Panel", 1.0f, "Panel", 0, "壁板");
  // Kinematic keeps the panel in place until the knock; clearing the flag is what lets it fall.
  panel->AddComponent<RigidBody>().isKinematic = true;
  Cast();
  Played();
  // GetItem is also the knock: with a panel in focus it changes the tag to GimicFin, and that tag
  // makes the next call no more than a click.
  pm->GetItem();
  EXPECT_EQ(panel->tag(), "GimicFin");
  EXPECT_FALSE(panel->GetComponent<RigidBody>()->isKinematic);
  auto p = Played();
  EXPECT_EQ(Drops(p), 1);
  EXPECT_EQ(Clicks(p), 0);
  EXPECT_FALSE(items().haveItem) << "a panel is never taken";
  float y = panel->transform().position().y;
  Steps(10);
  EXPECT_LT(panel->transform().position().y, y);
  pm->GetItem();
  p = Played();
  EXPECT_EQ(Clicks(p), 1) << "a second knock only clicks";
  EXPECT_EQ(Drops(p), 0);
}

TEST_F(Items, DroppedBuzzerSounds) {
  Carry(40, "ブザー");
  Played();
  pm->DropItem();
  EXPECT_TRUE(Buzzer().isPlaying());
  EXPECT_EQ(Drops(Played()), 0) << "the buzzer replaces the drop sound";
  Seconds(1);
  // Counting plays shows a restart, which isPlaying could not tell apart from the first sound
  // still running.
  uint32_t plays = Buzzer().playCount();
  Object* again = Item("Buzzer2", 1.0f, 40, "ブザー");
  again->transform().SetPosition({0, 1.65f, -1.1f});
  Cast();
  pm->GetItem();
  Steps(1);
  pm->DropItem();
  EXPECT_EQ(Buzzer().playCount(), plays + 1) << "dropping restarts it";
}

TEST_F(Items, UseTable) {
  // An item solves a gimmick when the ids are equal, so 78 on 79 fails although 78 is itself a
  // gimmick's id. 999 on 999 is the exception, while 0 on 0 does pass as equal. A miss keeps the
  // use button and puts the hint in the name's place.
  struct Case {
    int carried, gimmick;
    const char* hint;  // null: solved
    const char* sound;
  } cases[] = {
      {77, 77, nullptr, ""},
      {0, 77, "本No.1が必要", "click"},
      {5, 78, "本No.2が必要", "click"},
      {78, 79, "ゾンビの頭1号が必要", "click"},
      {0, 80, "ゾンビの頭2号が必要", "click"},
      {1, 99, "名前", "rattle"},
      {999, 999, "名前", "click"},  // the junk item solves nothing
      {0, 0, nullptr, ""},          // nothing carried, nothing focused
      {3, 12, "名前", "click"},
  };
  for (auto& c : cases) {
    Start();
    Thing("Gimmick", 1.0f, "Gimic", c.gimmick, "名前");
    Cast();
    // Written after the cast, because focusing a gimmick sets gimicID and would overwrite the
    // row's value.
    pm->itemID = c.carried;
    pm->gimicID = c.gimmick;
    ASSERT_TRUE(Slot(kUse));
    Played();
    pm->UseItem();
    auto p = Played();
    std::string what = std::to_string(c.carried) + " on " + std::to_string(c.gimmick);
    if (!c.hint) {
      EXPECT_FALSE(Slot(kUse)) << what;
      EXPECT_FALSE(FocusNameShown()) << what;
      EXPECT_FALSE(items().focus) << what;
      EXPECT_TRUE(p.empty()) << what;
      continue;
    }
    EXPECT_TRUE(Slot(kUse)) << what;
    EXPECT_EQ(FocusName(), c.hint) << what;
    // Exactly one of the two sounds is expected on a miss: the row with item 1 must rattle without
    // clicking, the others click without rattling.
    EXPECT_EQ(Clicks(p), std::string(c.sound) == "click" ? 1 : 0) << what;
    EXPECT_EQ(Count(p, "doorClosed", 0.8f), std::string(c.sound) == "rattle" ? 1 : 0) << what;
  }
}

TEST_F(Items, TrapCabinetSoundsTheBuzzerOnce) {
  Thing("Cabinet", 1.0f, "Gimic", 39, "棚");
  Cast();
  pm->itemID = 5;
  pm->UseItem();
  ASSERT_TRUE(Buzzer().isPlaying());
  uint32_t plays = Buzzer().playCount();
  Seconds(0.5);
  pm->UseItem();
  // A second miss within the sound leaves the count alone, whereas dropping a buzzer adds a play.
  EXPECT_EQ(Buzzer().playCount(), plays) << "not restarted while it sounds";
  EXPECT_TRUE(Slot(kUse));
  // Its own item fits: no buzzer.
  Start();
  Thing("Cabinet", 1.0f, "Gimic", 39, "棚");
  Cast();
  pm->itemID = 39;
  pm->UseItem();
  EXPECT_FALSE(Buzzer().isPlaying());
}

TEST_F(Items, UsedUpItemLeavesTheHand) {
  Object* book = Carry(77, "本No.1");
  items()._DestroyItem();
  EXPECT_EQ(Carried(), "---");
  EXPECT_EQ(pm->itemID, 0);
  EXPECT_FALSE(Slot(kDrop));
  EXPECT_FALSE(items().haveItem);
  // The name, id and button are cleared at once, but the object itself goes with the next step, so
  // a handle can still be made from it here.
  Handle<Object> gone = book;
  Steps(1);
  EXPECT_FALSE(gone);
  // The safe's opening clears the id but leaves the item in the hand.
  Object* pliers = Carry(2, "ペンチ");
  // Only the id changes. Code that wants to know whether the hand is empty cannot rely on itemID
  // being 0.
  pm->SetItemID(0);
  EXPECT_TRUE(InHand(pliers));
  EXPECT_EQ(Carried(), "ペンチ");
}

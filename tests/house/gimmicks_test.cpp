// The gimmick manager on the shipped house: each fitting item finishes its
// gimmick; the safe's gimmick opens it and shows the key.
#include "engine/render/Camera.h"
#include "game/house/MyDoor.h"
#include "tests/house/PuzzleFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {

struct Gimmicks : PuzzleFixture {
  bool DoorOpen(const std::string& path) {
    return Find(path)->GetComponent<MyDoor>()->_GetSTOpened();
  }
};

// Every gimmick spot can be brought into focus from in front of it, and
// focusing it makes it the gimmick the use button tries.
TEST_F(Gimmicks, EverySpotIsFocusedFromInFront) {
  struct Case {
    const char* spot;
    int id;
    float front;  // the side it faces along its local z
  };
  const Case cases[] = {
      {"/House/Kitchen/Planks", 1, -1},
      {"/House/Landing/Grille", 2, -1},
      {"/House/Bookshelf1F", 77, -1},
      {"/House/Bookshelf2F", 78, -1},
      {"/House/Dining/Zombie1", 79, 1},
      {"/House/BackRoom/Zombie2", 80, 1},
      {"/House/Hall/FrontDoor/Hinge/Leaf", 99, 1},
      {"/House/Living/FlowerBox", 52, -1},
  };
  Frames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spot);
    Object* spot = Find(c.spot);
    BoxCollider* box = spot->GetComponent<BoxCollider>();
    Vec3 centre = spot->transform().TransformPoint(box->center);
    Vec3 out = spot->transform().forward() * c.front;
    Vec3 eye = centre + Vec3{out.x, 0, out.z}.Normalized() * 1.0f;
    pm().transform().SetPosition(eye - Vec3{0, 0.65f, 0});
    pm().body()->SetVelocity({});
    pm().camera->transform().SetRotation(Quat::LookRotation(centre - eye));
    Frames(3);
    pm().camera->transform().SetRotation(Quat::LookRotation(centre - eye));
    Frames(3);
    EXPECT_EQ(pm().gimicID, c.id);
    EXPECT_EQ(hand().IsFItem(), box);
  }
}

// The crowbar and the pliers clear their obstacles and stay in the hand,
// so the same tool could be used again.
TEST_F(Gimmicks, ToolsClearTheirObstaclesAndStayInTheHand) {
  struct Case {
    const char* tool;
    const char* obstacle;
    int id;
  };
  for (const Case& c : {Case{"/House/Living/Crowbar", "/House/Kitchen/Planks", 1},
                        Case{"/House/Bathroom/Pliers", "/House/Landing/Grille", 2}}) {
    SCOPED_TRACE(c.tool);
    Object* tool = Carry(c.tool);
    Object* obstacle = Find(c.obstacle);
    EXPECT_EQ(gimics().gimics[c.id].get(), obstacle);
    ASSERT_TRUE(obstacle->activeSelf());
    UseOn(c.id);
    EXPECT_FALSE(obstacle->activeSelf());
    Frames(1);
    EXPECT_EQ(hand().carried(), tool->GetComponent<BoxCollider>());
    EXPECT_EQ(pm().itemID, c.id);
    EXPECT_FALSE(FocusNameShown());
    EXPECT_FALSE(SlotShown(kUse));
    pm().DropItem();
  }
}

// Two diaries share the obstacles' ids (their ids are their lines on the
// collection shelf): a diary is no tool and leaves the obstacle standing.
TEST_F(Gimmicks, ADiaryDoesNotPryAnObstacle) {
  for (const char* diary : {"/House/Places/Diaries/P1/Diary2", "/House/Places/Diaries/P2/Diary3"}) {
    SCOPED_TRACE(diary);
    Object* d = Find(diary);
    int id = d->GetComponent<ItemID>()->itemID;
    ASSERT_TRUE(id == 1 || id == 2);
    Carry(diary);
    UseOn(id);
    EXPECT_TRUE(gimics().gimics[id]->activeSelf());
    EXPECT_EQ(hand().carried(), d->GetComponent<BoxCollider>());
    pm().DropItem();
  }
}

// The key opens the front door and is used up.
TEST_F(Gimmicks, TheKeyOpensTheFrontDoorAndIsUsedUp) {
  const std::string door = "/House/Hall/FrontDoor/Hinge/Leaf";
  Object* key = Find("/House/Study/Safe/Key");
  key->SetActive(true);
  Carry("/House/Study/Safe/Key");
  EXPECT_EQ(pm().itemID, 99);
  Handle<Object> kept = key;
  UseOn(99);
  EXPECT_TRUE(DoorOpen(door));
  EXPECT_EQ(Carried(), "---");
  EXPECT_EQ(pm().itemID, 0);
  EXPECT_EQ(hand().carried(), nullptr);
  Frames(1);
  EXPECT_FALSE(kept);
  // Its blocking collider is off once the door stands open.
  Seconds(2.5);
  EXPECT_FALSE(Find("/House/Hall/FrontDoor/Gard")->GetComponent<BoxCollider>()->isEnabled());
}

// Gimmick 98, the safe's code: the door swings open, the key appears, the
// safe can no longer be focused; whatever is in the hand stays there but
// no longer fits anything.
TEST_F(Gimmicks, TheSafesGimmickOpensItShowsTheKeyAndEmptiesTheHandsId) {
  Object* safe = Find("/House/Study/Safe");
  Object* key = Find("/House/Study/Safe/Key");
  EXPECT_EQ(gimics().safe(), safe);
  EXPECT_EQ(gimics().MasterKey.get(), key);
  ASSERT_FALSE(key->activeSelf());
  Object* crowbar = Carry("/House/Living/Crowbar");
  pm().DispSafeBoxBtn(true);
  pm()._DispFnameG(true);
  gimics().GimicUnlock(98);
  EXPECT_TRUE(DoorOpen("/House/Study/Safe"));
  EXPECT_TRUE(key->activeSelf());
  EXPECT_FALSE(safe->GetComponent<BoxCollider>()->isEnabled());
  EXPECT_FALSE(SlotShown(kSafe));
  EXPECT_FALSE(SlotShown(kUse));
  EXPECT_FALSE(FocusNameShown());
  EXPECT_EQ(pm().itemID, 0);
  EXPECT_EQ(hand().carried(), crowbar->GetComponent<BoxCollider>());
  EXPECT_EQ(Carried(), crowbar->GetComponent<ItemID>()->itemName);
  // The crowbar fits the planks no more until it is taken again.
  UseOn(1);
  EXPECT_TRUE(Find("/House/Kitchen/Planks")->activeSelf());
  // The key lies in the open safe, where the player can take it.
  Seconds(2);
  Vec3 at = key->transform().position(), box = safe->transform().position();
  EXPECT_LT(Distance(Vec3{at.x, 0, at.z}, Vec3{box.x, 0, box.z}), 0.25f);
  EXPECT_GT(at.y, box.y + 0.05f);
  EXPECT_LT(at.y, box.y + 0.7f);
}

// Ids without an effect change nothing: not the obstacles, the doors, the
// key, the displays, nor the hand.
TEST_F(Gimmicks, IdsWithoutAnEffectChangeNothing) {
  Object* crowbar = Carry("/House/Living/Crowbar");
  for (int id : {0, 3, 39, 40, 50, 52, 97, 100, -1}) {
    SCOPED_TRACE(id);
    gimics().GimicUnlock(id);
    Frames(1);
    for (size_t i = 1; i < gimics().gimics.size(); ++i)
      EXPECT_TRUE(gimics().gimics[i]->activeSelf());
    EXPECT_FALSE(DoorOpen("/House/Hall/FrontDoor/Hinge/Leaf"));
    EXPECT_FALSE(DoorOpen("/House/Study/Safe"));
    EXPECT_FALSE(gimics().MasterKey->activeSelf());
    EXPECT_TRUE(Find("/House/Study/Safe")->GetComponent<BoxCollider>()->isEnabled());
    for (const char* spot : {"/House/Bookshelf1F", "/House/Bookshelf2F", "/House/Dining/Zombie1",
                             "/House/BackRoom/Zombie2", "/House/Living/FlowerBox"})
      EXPECT_EQ(Find(spot)->tag(), "Gimic") << spot;
    EXPECT_EQ(hand().carried(), crowbar->GetComponent<BoxCollider>());
    EXPECT_EQ(pm().itemID, 1);
  }
}

}  // namespace

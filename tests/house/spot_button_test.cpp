// The spots whose action buttons the focus ray does not show itself: each
// shows its slot while it is in focus, and not once it is finished.
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/player/PlayerItems.h"
#include "game/player/PlayerManager.h"
#include "tests/house/DiaryFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {
struct SpotButtonTest : DiaryFixture {
  PlayerManager& pm() { return *PlayerManager::instance(); }
  PlayerItems& items() { return *pm().pI; }
  bool Slot(int i) { return pm().btnG[i]->activeSelf(); }
  Collider* Spot(const std::string& path) { return Find(path)->GetComponent<Collider>(); }
};

struct SpotCase {
  const char* path;
  int slot;
};
const SpotCase kSpots[] = {
    {"/House/Study/CollectionShelf", 7},
    {"/House/Bedroom/Rabbit", 8},
    {"/House/Bedroom/Companion", 10},
    {"/House/Living/FlowerBox", 11},
};
}  // namespace

TEST_F(SpotButtonTest, EachSpotShowsItsSlotWhileInFocus) {
  for (const SpotCase& s : kSpots) {
    SCOPED_TRACE(s.path);
    ASSERT_FALSE(Slot(s.slot));
    items().SetFocus(Spot(s.path), true);
    Frames(1);
    EXPECT_TRUE(Slot(s.slot));
    for (const SpotCase& other : kSpots)
      if (other.slot != s.slot) {
        EXPECT_FALSE(Slot(other.slot)) << other.slot;
      }
    items().OffFocus();
    Frames(2);
    EXPECT_FALSE(Slot(s.slot)) << "stays hidden once the focus is gone";
    items().SetFocus(Spot(s.path), true);
    Frames(1);
    EXPECT_TRUE(Slot(s.slot)) << "and comes back with the focus";
    items().OffFocus();
    Frames(1);
  }
  // Straight from one spot to another: the first one's slot goes.
  items().SetFocus(Spot(kSpots[0].path), true);
  Frames(1);
  items().SetFocus(Spot(kSpots[1].path), true);
  Frames(1);
  EXPECT_FALSE(Slot(kSpots[0].slot));
  EXPECT_TRUE(Slot(kSpots[1].slot));
  // The rabbit leaving while in focus takes its button with it.
  Find(kSpots[1].path)->SetActive(false);
  Frames(1);
  EXPECT_FALSE(Slot(kSpots[1].slot));
}

TEST_F(SpotButtonTest, AFinishedSpotOffersNoButton) {
  Find("/House/Living/FlowerBox")->SetTag("GimicFin");
  items().SetFocus(Spot("/House/Living/FlowerBox"), true);
  Frames(2);
  EXPECT_FALSE(Slot(11));
}

// The focus ray itself: the player in the study, looking down at the
// collection shelf, then up over it.
TEST_F(SpotButtonTest, TheFocusRayOnTheShelfShowsTheShelfButton) {
  Object& body = pm().object();
  body.transform().SetPosition({-5.6f, 4.5f, 17});
  pm().camCurrentRot = {40, 180, 0};  // the body stands turned to 270: east
  pm().camera->transform().SetLocalEulerAngles(pm().camCurrentRot);
  Seconds(0.2);
  EXPECT_EQ(pm().fNameTxt->text(), "コレクション棚");
  EXPECT_TRUE(Slot(7));
  pm().camCurrentRot = {-5, 180, 0};
  pm().camera->transform().SetLocalEulerAngles(pm().camCurrentRot);
  Seconds(0.2);
  EXPECT_FALSE(Slot(7));
}

// The whole way a player brings a diary: carried up against the shelf and
// let go with the drop button (the drop throws only gently, so from farther
// off it falls short).
TEST_F(SpotButtonTest, ADiaryDroppedFacingTheShelfLandsOnIt) {
  Object& body = pm().object();
  body.transform().SetPosition({-4.86f, 4.5f, 17});  // against the shelf
  pm().camCurrentRot = {40, 180, 0};
  pm().camera->transform().SetLocalEulerAngles(pm().camCurrentRot);
  Object* diary = Diary(1);
  ASSERT_NE(diary, nullptr);
  items().focusItem = diary->GetComponent<Collider>();
  pm().GetItem();
  Seconds(0.2);
  ASSERT_EQ(items().carried(), diary->GetComponent<Collider>());
  Press("/Player/PlayScreen/Buttons/Drop");
  Seconds(1.5);
  EXPECT_EQ(shelf().collectCount, 2);
  EXPECT_EQ(TextAt("/UI/Collection/List/Line1/Name"), "日記2");
}

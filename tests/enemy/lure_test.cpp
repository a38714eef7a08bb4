// The player's lures: the dropped buzzer and the trap cabinet send the
// hunter walking.
#include "engine/physics/Collider.h"
#include "game/player/PlayerItems.h"
#include "tests/enemy/HunterFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {
struct Lure : HunterFixture {};
}  // namespace

TEST_F(Lure, DroppedBuzzerLuresTheHunterToWhereItFellFromTheHand) {
  HunterAt(kYard);
  Collider& buzzer = *Find("/House/Kitchen/Buzzer")->GetComponent<Collider>();
  PlayerItems& items = *pm().pI;
  items.SetFocus(&buzzer, true);
  pm().GetItem();
  Frames(2);
  ASSERT_EQ(items.carried(), &buzzer);
  Vec3 dropped = buzzer.transform().position();
  pm().DropItem();
  EXPECT_EQ(hunter().state, EnemyState::Walk);
  EXPECT_EQ(hunter().destination, dropped);
  EXPECT_TRUE(hunter().BunnyBuser);
  Frames(30);  // the buzzer flies on; the hunter keeps its goal
  EXPECT_NE(buzzer.transform().position(), dropped);
  EXPECT_EQ(hunter().destination, dropped);
  // Arriving, it waits, and the lure is forgotten.
  hunter().SetState("wait", nullptr);
  EXPECT_FALSE(hunter().BunnyBuser);
}

TEST_F(Lure, TrapCabinetSendsTheHunterToThePlayerWithoutTheBuzzerMark) {
  HunterAt(kYard);
  hunter().BunnyBuser = false;
  pm().gimicID = 39;
  pm().itemID = 0;
  pm().UseItem();
  EXPECT_EQ(hunter().state, EnemyState::Walk);
  EXPECT_EQ(hunter().destination, player().transform().position());
  EXPECT_FALSE(hunter().BunnyBuser);
}

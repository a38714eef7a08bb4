// The start room's volume, and the developer panel's switch that hides the
// player.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/enemy/HunterFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {
struct RoomOutTest : HunterFixture {
  static constexpr Vec3 kHall{3, 0, 5.5f}, kRoom{9.5f, 0, 5.5f};
  // Enough frames for at least two physics steps.
  void Steps() { Frames(3); }
  Vec3 Front() { return Find("/House/StartRoom/frontRoom")->transform().position(); }
  bool Shown(const char* path) { return Find(path)->activeSelf(); }
};
}  // namespace

TEST_F(RoomOutTest, OutAndBackInSendsTheHunterToTheFrontOnce) {
  // The player starts inside: the zone's first entry gives no order.
  EXPECT_FALSE(gm().roomOut);
  EXPECT_EQ(hunter().state, EnemyState::Wait);
  HunterAt(kYard);
  agent().speed = 0;
  PlayerAt(kHall);
  Steps();
  EXPECT_TRUE(gm().roomOut);
  EXPECT_EQ(hunter().state, EnemyState::Wait);
  PlayerAt(kRoom);
  Steps();
  EXPECT_FALSE(gm().roomOut);
  EXPECT_EQ(hunter().state, EnemyState::Walk);
  EXPECT_EQ(hunter().destination, Front());
  // Coming and going inside the room gives no second order.
  hunter().SetState("wait", nullptr);
  PlayerAt(kRoom + Vec3{1, 0, 1});
  Steps();
  EXPECT_EQ(hunter().state, EnemyState::Wait);
}

TEST_F(RoomOutTest, TheHuntersBodyInTheZoneChangesNothing) {
  PlayerAt(kHall);
  Steps();
  ASSERT_TRUE(gm().roomOut);
  hunter().SetState("wait", nullptr);
  agent().SetEnabled(false);  // stands where it is put, in the room
  HunterAt(kRoom + Vec3{0, 0, 1.5f});
  Steps();
  HunterAt(kYard);
  Steps();
  EXPECT_TRUE(gm().roomOut);
  EXPECT_EQ(hunter().state, EnemyState::Wait);
}

TEST_F(RoomOutTest, PanelOnlyInADebugRun) {
  EXPECT_FALSE(Shown("/UI/Debug"));
  debugRun = true;
  Start(1);
  Frames(2);
  ASSERT_TRUE(Shown("/UI/Debug"));
  Text& code = *Find("/UI/Debug/Code")->GetComponent<Text>();
  Seconds(1.1);
  EXPECT_EQ(code.text(), gm().CheckSecretNum());
  EXPECT_EQ(code.text(), gm().secret_num_marge);
}

TEST_F(RoomOutTest, DebugSwitchHidesThePlayerFromTheZoneAndTheEyesUntilSwitchedBack) {
  debugRun = true;
  Start(1);
  Frames(2);
  auto press = [&](const char* button) {
    ASSERT_TRUE(Shown(button));
    Find(button)->GetComponent<Button>()->onClick[0].Invoke();
  };
  press("/UI/Debug/Hide");
  EXPECT_EQ(player().tag(), "Untagged");
  EXPECT_FALSE(Shown("/UI/Debug/Hide"));
  EXPECT_TRUE(Shown("/UI/Debug/Show"));
  // Out of the room and in front of the hunter: nobody notices.
  PlayerAt(kHall);
  Steps();
  EXPECT_FALSE(gm().roomOut);
  HunterAt(kYard);
  agent().speed = 0;
  PlayerAt(kYard + Vec3{4, 0, 0});
  Steps();
  EXPECT_EQ(hunter().state, EnemyState::Wait);
  press("/UI/Debug/Show");
  EXPECT_EQ(player().tag(), "Player");
  EXPECT_TRUE(Shown("/UI/Debug/Hide"));
  EXPECT_FALSE(Shown("/UI/Debug/Show"));
  Steps();
  EXPECT_EQ(hunter().state, EnemyState::Chase);
  // And the zone sees the player again: in and out.
  hunter().SetState("wait", nullptr);
  PlayerAt(kRoom);
  Steps();
  PlayerAt(kHall);
  Steps();
  EXPECT_TRUE(gm().roomOut);
}

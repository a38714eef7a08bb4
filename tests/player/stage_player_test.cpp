// The player in the shipped stage: where it starts, and its way out of the
// start room through the door it looks at.
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/house/MyDoor.h"
#include "game/player/PlayerManager.h"
#include "tests/flow/StageFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {
struct StagePlayer : StageFixture {
  PlayerManager& pm() { return *PlayerManager::instance(); }
  Vec3 Body() { return pm().transform().position(); }
};
}  // namespace

TEST_F(StagePlayer, WalksToTheStartRoomDoorAndOpensIt) {
  Frames(1);
  ASSERT_NE(PlayerManager::instance(), nullptr);
  // In the start room, facing its door in the west wall.
  Vec3 at = Body();
  EXPECT_GT(at.x, 6);
  EXPECT_LT(at.x, 12);
  EXPECT_GT(at.z, 2);
  EXPECT_LT(at.z, 9);
  EXPECT_NEAR(pm().camera->transform().forward().x, -1, 1e-3);
  EXPECT_EQ(pm().startPos, at);
  EXPECT_EQ(pm().camera->fieldOfView, 57);

  engine->input().axes().Set("Vertical", 1);
  Seconds(3.5);
  engine->input().axes().Set("Vertical", 0);
  Seconds(0.2);
  EXPECT_LT(Body().x, at.x - 1) << "walked towards the door";
  ASSERT_TRUE(pm().btnG[6]->activeSelf()) << "the door is in focus";
  Collider* door = pm().focusedDoor();
  ASSERT_NE(door, nullptr);
  MyDoor* d = door->object().GetComponent<MyDoor>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(pm().fNameTxt->text(), d->doorName);
  EXPECT_FALSE(d->_GetSTOpened());
  pm().DoorOpCl();
  EXPECT_TRUE(d->_GetSTOpened());
}

// The action buttons live on the player's own play screen; the game-over
// screen hides it with the controls and a resume shows it again.
TEST_F(StagePlayer, PlayScreenGoesAndComesBackWithTheControls) {
  Frames(1);
  Canvas* screen = Find("/Player/PlayScreen")->GetComponent<Canvas>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->isEnabled());
  gm().fin = true;
  gm().DispFinCanvas();
  Frames(1);
  EXPECT_FALSE(gm().canvasG[0]->isEnabled());
  EXPECT_FALSE(screen->isEnabled());
  Seconds(1.5);
  gm().Continue();
  Seconds(1);
  EXPECT_TRUE(gm().canvasG[0]->isEnabled());
  EXPECT_TRUE(screen->isEnabled());
}

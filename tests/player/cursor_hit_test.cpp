// The point the hunter's head follows.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/GameTypes.h"
#include "game/enemy/HeadLookController.h"
#include "game/player/CursorHit.h"

using namespace nocta;

TEST(CursorHitTest, HandsItsPositionToTheHeadAimAfterTheFrame) {
  Engine engine;
  RegisterGameTypes();
  Object* eye = engine.world().CreateObject("CursorHit");
  auto& cursor = eye->AddComponent<CursorHit>();
  eye->transform().SetPosition({1, 1.65f, 2});
  engine.Frame(1.0f / 60);  // nothing handed over yet: nothing to do
  auto& aim = engine.world().CreateObject("Head")->AddComponent<HeadLookController>();
  cursor.headLook = &aim;
  engine.Frame(1.0f / 60);
  EXPECT_EQ(aim.target, (Vec3{1, 1.65f, 2}));
  eye->transform().SetPosition({3, 1, 0});
  engine.Frame(1.0f / 60);
  EXPECT_EQ(aim.target, (Vec3{3, 1, 0}));
  // The hunter gone, the handle reads empty and the point stops.
  engine.world().DestroyImmediate(&aim.object());
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(cursor.headLook);
}

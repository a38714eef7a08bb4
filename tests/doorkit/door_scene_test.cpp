// The kit's test room, played with the shipped player: its camera works the
// doors, its body picks up the keys.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/doorkit/DoorScript.h"
#include "game/player/PlayerManager.h"
#include "tests/flow/ScriptedPlatform.h"

using namespace nocta;

namespace {

struct DoorKitRoom : ::testing::Test {
  test::ScriptedPlatform platform;
  std::unique_ptr<Engine> engine;
  Object* player = nullptr;

  void SetUp() override {
    EngineOptions o;
    o.seed = 5;
    o.seeded = true;
    engine = std::make_unique<Engine>(o);
    engine->SetPlatform(&platform);
    RegisterGameTypes();
    engine->scenes().LoadNow("DoorKitTest");
    player = engine->world().Find("/Player");
    Frames(5);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60);
  }
  void Seconds(double s) {
    double until = engine->time().time + s - 1e-6;
    while (engine->time().time < until) engine->Frame(1.0f / 60);
  }
  DoorScript& Door(const std::string& name) {
    return *engine->world().Find("/" + name)->GetComponent<DoorScript>();
  }
  // Puts the body down at `at` (its centre, 1 above the floor).
  void Place(Vec3 at) {
    player->transform().SetPosition(at);
    player->GetComponent<RigidBody>()->SetVelocity({});
    Frames(3);
  }
  // Turns the player's view onto the door's knob, as dragging would.
  void LookAtKnob(DoorScript& d) {
    PlayerManager& pm = *player->GetComponent<PlayerManager>();
    Vec3 to = d.knob->transform().position() - pm.camera->transform().position();
    float yaw = std::atan2(to.x, to.z) * 180 / 3.14159265f;
    float pitch = std::atan2(-to.y, std::hypot(to.x, to.z)) * 180 / 3.14159265f;
    pm.camCurrentRot = {pitch, yaw, 0};
    pm.camera->transform().SetLocalEulerAngles(pm.camCurrentRot);
    Frames(1);
  }
};

// Where the player starts, the button door is within reach and its knob
// in view: its hint is up and E opens it, with no step taken.
TEST_F(DoorKitRoom, TheButtonDoorCanBeWorkedFromTheStart) {
  DoorScript& d = Door("ButtonDoor");
  EXPECT_TRUE(d.inZone);
  EXPECT_TRUE(d.PLayerIsLookingAtDoorKnob());
  ASSERT_TRUE(d.TextObj);
  EXPECT_TRUE(d.TextObj->activeInHierarchy());
  EXPECT_EQ(d.theText->text(), "Press 'E' to open");
  platform.Key("e");
  Frames(2);
  EXPECT_TRUE(d.Opened);
}

TEST_F(DoorKitRoom, WalkingIntoTheAutomaticDoorOpensItAndBackingOutClosesIt) {
  DoorScript& d = Door("AutoDoor");
  Place({-3.3f, 1, -3});
  EXPECT_FALSE(d.inZone);
  engine->input().axes().Set("Vertical", 1);
  for (int i = 0; i < 120 && !d.Opened; ++i) Frames(1);
  engine->input().axes().Set("Vertical", 0);
  EXPECT_TRUE(d.inZone) << "the player's camera is in the zone";
  EXPECT_TRUE(d.Opened);
  Place({-3.3f, 1, -3.5f});
  EXPECT_FALSE(d.inZone);
  EXPECT_FALSE(d.Opened);
}

TEST_F(DoorKitRoom, TheKeyDoorOpensWithItsKeyAndThePadlockDoorAfterItsPadlock) {
  DoorScript& keyDoor = Door("KeyDoor");
  Place({1.1f, 1, -1.2f});
  LookAtKnob(keyDoor);
  ASSERT_TRUE(keyDoor.PLayerIsLookingAtDoorKnob());
  EXPECT_EQ(keyDoor.theText->text(), "You need a key!");
  platform.Key("e");
  Frames(2);
  EXPECT_FALSE(keyDoor.Opened);
  EXPECT_TRUE(keyDoor.doorAnimation->IsPlaying("DoorKit_locked"));

  // Walked over, the key is taken.
  Place({2.2f, 1, -2.6f});
  EXPECT_EQ(engine->world().Find("/Key"), nullptr);
  EXPECT_TRUE(keyDoor.keySystem.isUnlock);
  Place({1.1f, 1, -1.2f});
  LookAtKnob(keyDoor);
  EXPECT_EQ(keyDoor.theText->text(), "Press 'E' to open");
  platform.Key("e");
  Frames(1);
  EXPECT_TRUE(keyDoor.LockAnim->IsPlaying("Lock_open")) << "its lock opens first";
  Seconds(1.05);
  EXPECT_TRUE(keyDoor.Opened);

  // The padlock door's key lies behind the button door.
  DoorScript& padDoor = Door("PadlockDoor");
  Place({-1.1f, 1, 3.2f});
  EXPECT_TRUE(padDoor.keySystem.isUnlock);
  Place({3.3f, 1, -1.2f});
  LookAtKnob(padDoor);
  platform.Key("e");
  Frames(1);
  EXPECT_TRUE(padDoor.LockAnim->IsPlaying("Lock_open"));
  EXPECT_FALSE(padDoor.Opened);
  Seconds(1.05);
  EXPECT_TRUE(padDoor.Opened);
}

}  // namespace

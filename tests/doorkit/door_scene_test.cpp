// The kit's test room, played with the shipped player: its camera works the
// doors, its body picks up the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/doorkit/DoorScript.h"
#include "game/enemy/EnemyMove.h"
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
  PlayerManager& pm() { return *player->GetComponent<PlayerManager>(); }
  // Turns the player's view towards a point, as dragging would, as far as
  // the look's pitch allows.
  void LookAt(Vec3 at) {
    Vec3 to = at - pm().camera->transform().position();
    float yaw = std::atan2(to.x, to.z) * 180 / 3.14159265f;
    float pitch = std::atan2(-to.y, std::hypot(to.x, to.z)) * 180 / 3.14159265f;
    pitch = std::clamp(pitch, PlayerManager::minCamRot, PlayerManager::maxCamRot);
    pm().camCurrentRot = {pitch, yaw, 0};
    pm().camera->transform().SetLocalEulerAngles(pm().camCurrentRot);
    Frames(1);
  }
  void LookAtKnob(DoorScript& d) { LookAt(d.knob->transform().position()); }
  // The leaf's opening in degrees: + the clip's own way (towards +z), - the
  // mirrored way.
  static float Opening(DoorScript& d) {
    Vec3 along = d.Joint01->transform().rotation() * Vec3{1, 0, 0};
    return std::atan2(along.z, along.x) * 180 / 3.14159265f;
  }
  Vec3 Body() const { return player->transform().position(); }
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

// Standing or crouched, near the door or at arm's length, the view turned to
// the knob, low on the leaf or high on it finds the door, even where the
// pitch stops short of the point aimed at.
TEST_F(DoorKitRoom, TheLeafIsFoundFromEveryHeightAndPitchWithinReach) {
  DoorScript& d = Door("ButtonDoor");  // shut in the plane z 0, x -1.65 ... -0.55
  const Vec3 knob = d.knob->transform().position();
  const struct {
    const char* what;
    Vec3 at;
  } aims[] = {{"the knob", knob},
              {"low by the hinge", {-1.55f, 0.3f, 0}},
              {"high by the edge", {-0.7f, 2.1f, 0}}};
  for (bool crouched : {false, true}) {
    for (float back : {0.4f, 0.9f, 1.3f}) {
      for (const auto& aim : aims) {
        SCOPED_TRACE(testing::Message()
                     << aim.what << " from " << back << (crouched ? " crouched" : " standing"));
        pm().CrouchOnOff(crouched);
        Place({-1.1f, 1, -back});
        LookAt(aim.at);
        ASSERT_TRUE(d.inZone);
        EXPECT_TRUE(d.PLayerIsLookingAtDoorKnob());
        EXPECT_EQ(d.theText->text(), "Press 'E' to open");
        EXPECT_TRUE(d.TextObj->activeSelf());
      }
    }
  }
  // The foot of the leaf 2.1 m away is out of reach.
  pm().CrouchOnOff(false);
  Place({-1.1f, 1, -1.45f});
  LookAt({-1.1f, 0.1f, 0});
  EXPECT_TRUE(d.inZone);
  EXPECT_FALSE(d.PLayerIsLookingAtDoorKnob());
  EXPECT_FALSE(d.TextObj->activeSelf());
}

// The automatic door opens as the player steps into its zone, already
// standing where its leaf swings: a leaf that swings both ways opens away;
// a one-way leaf holds at the body. Either way the player is never moved,
// walks off freely, and the door ends wide open.
TEST_F(DoorKitRoom, TheAutomaticDoorOpeningAtThePlayerLeavesThemFreeToWalkAway) {
  DoorScript& d = Door("AutoDoor");  // hinged at x -3.85, shut towards x -2.75
  for (bool bothWays : {true, false}) {
    SCOPED_TRACE(bothWays ? "both ways" : "one way");
    d.controls.bothWays = bothWays;
    Place({-3.3f, 1, -3});
    Seconds(2.5);
    ASSERT_FALSE(d.Opened);
    ASSERT_NEAR(Opening(d), 0, 0.1f);
    Place({-3.3f, 1, 0.6f});  // in the clip's own sweep
    Vec3 stood = Body();
    Seconds(2.5);
    EXPECT_TRUE(d.Opened);
    EXPECT_LT(Distance(Body(), stood), 0.02f) << "the leaf never moved the player";
    if (bothWays) {
      EXPECT_NEAR(Opening(d), -90, 0.5f);
    } else {
      EXPECT_GT(Opening(d), 5) << "opened as far as the player let it";
      EXPECT_LT(Opening(d), 60);
    }
    // A step on, still in the zone, is not hindered.
    LookAt(pm().camera->transform().position() + Vec3{0, 0, 5});  // facing +z
    engine->input().axes().Set("Vertical", 1);
    for (int i = 0; i < 120 && Body().z < 1.4f; ++i) Frames(1);
    engine->input().axes().Set("Vertical", 0);
    EXPECT_GT(Body().z, 1.4f);
    EXPECT_NEAR(Body().x, -3.3f, 0.02f);
    Seconds(2.5);
    EXPECT_TRUE(d.inZone);
    EXPECT_NEAR(Opening(d), bothWays ? -90 : 90, 0.5f);
  }
}

// Closed on the player standing in its doorway, the leaf waits at them,
// silent, and swings shut with its one closing sound once they step out.
TEST_F(DoorKitRoom, AClosingLeafWaitsAtThePlayerAndShutsOnceTheyStepOut) {
  DoorScript& d = Door("ButtonDoor");
  Place({-1.1f, 1, -1});
  LookAtKnob(d);
  platform.Key("e");
  Seconds(2.5);
  ASSERT_TRUE(d.Opened);
  ASSERT_NEAR(Opening(d), 90, 0.5f) << "away from the player";
  Place({-1.1f, 1, 0});  // in the doorway
  Vec3 stood = Body();
  engine->audio().TakePlaybacks();
  d.CloseDoor();
  Seconds(2.5);
  EXPECT_FALSE(d.Opened);
  EXPECT_GT(Opening(d), 25) << "held at the player";
  EXPECT_LT(Opening(d), 60);
  EXPECT_LT(Distance(Body(), stood), 0.02f);
  Place({-1.1f, 1, -1});
  Seconds(2.5);
  EXPECT_NEAR(Opening(d), 0, 0.1f);
  int closes = 0;
  for (auto& p : engine->audio().TakePlaybacks()) closes += p.clip == "doorClose";
  EXPECT_EQ(closes, 1);

  // Closed onto the hunter instead, it swings back open and reads as open.
  d.OpenDoor();
  Seconds(2.5);
  Object* hunter = engine->world().CreateObject("Hunter");
  hunter->AddComponent<EnemyMove>().SetEnabled(false);  // fills the hunter's slot, never walks
  auto& body = hunter->AddComponent<CapsuleCollider>();
  body.center = {0, 1.1f, 0};
  body.radius = 0.3f;
  body.height = 2.2f;
  hunter->transform().SetPosition({-1.1f, 0, 0});
  d.CloseDoor();
  Seconds(2.5);
  EXPECT_TRUE(d.Opened);
  EXPECT_NEAR(Opening(d), 90, 0.5f);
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

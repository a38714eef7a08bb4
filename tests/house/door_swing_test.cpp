// Hinged doors and the bodies that walk the house: a leaf opens away from
// them and never sweeps into one, and the player can look down at its knob.
#include "../flow/StageFixture.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "game/house/MyDoor.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerSearch.h"

using namespace nocta;
using namespace nocta::test;

namespace {

// The start room's door: in its west wall at x 6, hinged at z 6.1, the leaf
// shut from z 6.1 to 5.0; its clip swings it into the room (+x), the
// mirrored way is out into the hall (-x).
struct DoorSwingTest : StageFixture {
  MyDoor* door = nullptr;
  PlayerManager* pm = nullptr;

  void SetUp() override {
    StageFixture::SetUp();
    gm().Enemys.clear();  // no hunter unless a test makes one
    Frames(1);
    door = Find("/House/StartRoom/Door/Hinge/Leaf")->GetComponent<MyDoor>();
    pm = PlayerManager::instance();
    ASSERT_NE(door, nullptr);
    ASSERT_NE(pm, nullptr);
  }
  Vec3 Body() const { return pm->transform().position(); }
  void Stand(float x, float z) {
    pm->transform().SetPosition({x, 1, z});
    Frames(2);
  }
  // The leaf's opening angle and the way it swings: + into the room.
  float Opening() const {
    Vec3 d = door->doorAnimation->transform().rotation() * Vec3{1, 0, 0};
    // Shut, the leaf runs from the hinge along -z; open, along +x or -x.
    return std::atan2(d.x, -d.z) * 57.29578f;
  }
  void Settle() {
    for (int i = 0; i < 300 && door->doorAnimation->IsPlaying(); ++i) Frames(1);
  }
  // A body on the hunter's layer with the hunter's capsule; its controller
  // fills the instance slot on creation and, switched off, never walks.
  Object* HunterAt(float x, float z) {
    Object* h = engine->world().CreateObject("Hunter");
    h->SetLayer(12);
    h->AddComponent<EnemyMove>().SetEnabled(false);
    auto& c = h->AddComponent<CapsuleCollider>();
    c.center = {0, 1.1f, 0};
    c.radius = 0.3f;
    c.height = 2.2f;
    h->transform().SetPosition({x, 0, z});
    return h;
  }
};

TEST_F(DoorSwingTest, OpensAwayFromThePlayerWhoeverSideTheyStandOn) {
  struct Case {
    float x, z;
    float opening;  // degrees, + into the room
  } cases[] = {
      {6.5f, 5.5f, -90},   // in the room's sweep, by the knob
      {6.35f, 5.8f, -90},  // in the sweep by the hinge
      {7.6f, 5.5f, -90},   // inside, clear of the sweep: pushed away all the same
      {5.4f, 5.5f, 90},    // in the hall's sweep
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
    Stand(c.x, c.z);
    Vec3 before = Body();
    door->DoorOpCl();
    Settle();
    EXPECT_NEAR(Opening(), c.opening, 0.5f);
    EXPECT_LT(Distance(Body(), before), 0.02f) << "the leaf never moved the player";
    door->DoorOpCl();
    Settle();
    EXPECT_NEAR(Opening(), 0, 0.5f);
  }
}

// The way with a body in its sweep loses even when the nearest body stands
// on the other side: here the hunter is nearer, in the room behind the
// hinge and clear of the room's sweep, and pushing away from it would swing
// the leaf into the player in the hall's sweep.
TEST_F(DoorSwingTest, ABodyInOneSweepWinsOverANearerOneClearOfTheOther) {
  Stand(5.0f, 5.2f);
  HunterAt(6.6f, 6.9f);
  Vec3 before = Body();
  door->DoorOpCl();
  Settle();
  EXPECT_NEAR(Opening(), 90, 0.5f) << "into the room, away from the player's side";
  EXPECT_LT(Distance(Body(), before), 0.02f);
}

TEST_F(DoorSwingTest, AOneWayLeafHoldsAtThePlayerAndSwingsOnOnceTheyStepAside) {
  door->bothWays = false;
  Stand(6.5f, 5.5f);
  Vec3 before = Body();
  door->DoorOpCl();
  Seconds(2.5);
  float held = Opening();
  EXPECT_GT(held, 5) << "it opened as far as the player let it";
  EXPECT_LT(held, 45);
  EXPECT_TRUE(door->doorAnimation->IsPlaying()) << "held, not finished";
  EXPECT_LT(Distance(Body(), before), 0.02f);
  // Nothing boxes the player in: a step back into the room is free.
  engine->input().axes().Set("Vertical", -1);
  Seconds(1.5);
  engine->input().axes().Set("Vertical", 0);
  EXPECT_GT(Body().x, before.x + 1) << "walked back out of the sweep";
  Settle();
  EXPECT_NEAR(Opening(), 90, 0.5f);
  EXPECT_FALSE(door->doorAnimation->IsPlaying());
}

TEST_F(DoorSwingTest, ADoorTheHunterStopsEndsWideOpen) {
  Stand(9.5f, 5.5f);  // well inside the room
  // The hunter at the door from the hall: its gate opens the door away from
  // it, into the room, however near it stands.
  HunterAt(5.5f, 5.55f);
  door->DoorOpCl();
  Settle();
  EXPECT_NEAR(Opening(), 90, 0.5f);
  door->DoorOpCl();
  Settle();

  // A one-way leaf swinging into the hunter holds at it, and once the
  // hunter has passed the leaf swings wide.
  door->bothWays = false;
  Object* hunter = HunterAt(6.6f, 5.3f);
  door->DoorOpCl();
  Seconds(1);
  float held = Opening();
  EXPECT_GT(held, 10);
  EXPECT_LT(held, 60);
  hunter->transform().SetPosition({6.3f, 0, 6.6f});  // walked on, behind the leaf
  Settle();
  EXPECT_NEAR(Opening(), 90, 0.5f);

  // Closed onto the hunter, the leaf swings back open instead of resting
  // ajar against it.
  hunter->transform().SetPosition({6.6f, 0, 5.5f});
  door->DoorOpCl();
  Seconds(0.5);
  EXPECT_TRUE(door->Opened);
  Settle();
  EXPECT_NEAR(Opening(), 90, 0.5f);
}

// Closed on the player standing in the doorway, the leaf waits at them and
// the gard stays off, so nothing pushes them anywhere; once they walk out
// the door shuts and the gard is back.
TEST_F(DoorSwingTest, AClosingLeafWaitsAtThePlayerInTheDoorway) {
  Stand(5.4f, 5.5f);
  door->DoorOpCl();
  Settle();
  ASSERT_NEAR(Opening(), 90, 0.5f);
  Stand(6.0f, 5.55f);
  Vec3 stood = Body();
  door->DoorOpCl();
  Seconds(2.5);
  EXPECT_FALSE(door->Opened);
  EXPECT_GT(Opening(), 20) << "held at the player";
  EXPECT_LT(Opening(), 60);
  EXPECT_FALSE(door->gard->isEnabled());
  EXPECT_LT(Distance(Body(), stood), 0.02f);
  engine->input().axes().Set("Vertical", 1);  // out into the hall
  Seconds(1);
  engine->input().axes().Set("Vertical", 0);
  EXPECT_LT(Body().x, 5.4f);
  Settle();
  EXPECT_NEAR(Opening(), 0, 0.5f);
  EXPECT_TRUE(door->gard->isEnabled());

  // Standing flush against the leaf from the room keeps neither the leaf
  // nor the gard (which also hides the player from the hunter's eyes) off.
  Stand(6.34f, 5.55f);
  door->DoorOpCl();
  Settle();
  ASSERT_NEAR(Opening(), -90, 0.5f) << "into the hall, away from the player";
  door->DoorOpCl();
  Settle();
  EXPECT_NEAR(Opening(), 0, 0.5f);
  EXPECT_TRUE(door->gard->isEnabled());
}

// Looking down at the knob from where a player stands at the door, at any
// pitch the look allows, finds the door: the leaf's box covers the knob.
TEST_F(DoorSwingTest, TheKnobIsFoundLookingDownAtIt) {
  Object* knob = Find("/House/StartRoom/Door/Hinge/Leaf/Knob");
  Vec3 k = knob->transform().position();
  struct Case {
    float back;     // from the leaf, along +x
    bool crouched;  // the eye 0.7 above the floor instead of 1.65
  } cases[] = {{0.4f, false}, {0.7f, false}, {1.0f, false}, {1.4f, false},
               {1.8f, false}, {0.4f, true},  {1.0f, true}};
  PlayerSearch& ray = *PlayerSearch::instance();
  for (const Case& c : cases) {
    pm->CrouchOnOff(c.crouched);
    pm->transform().SetPosition({k.x + c.back, 1, k.z});
    Vec3 eye = pm->camera->transform().position();
    Vec3 to = k - eye;
    float pitch = std::atan2(-to.y, std::sqrt(to.x * to.x + to.z * to.z)) * 57.29578f;
    pitch = std::clamp(pitch, PlayerManager::minCamRot, PlayerManager::maxCamRot);
    SCOPED_TRACE(testing::Message()
                 << c.back << (c.crouched ? " crouched" : "") << " pitch " << pitch);
    if (to.Length() > 2) continue;  // out of reach
    // Turned as the look turns it: the stored look on the camera.
    pm->camCurrentRot = {pitch, 0, 0};
    pm->camera->transform().SetLocalEulerAngles(pm->camCurrentRot);
    Frames(3);
    EXPECT_TRUE(ray.focus);
    EXPECT_EQ(pm->focusedDoor(), door->object().GetComponent<Collider>());
    EXPECT_TRUE(pm->btnG[6]->activeSelf()) << "the open button";
  }
}

}  // namespace

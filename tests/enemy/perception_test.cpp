// The hunter's eyes, the start-room gate, its rest, and the closets.
#include "engine/physics/BoxCollider.h"
#include "game/enemy/ClosetsInP.h"
#include "game/enemy/EnemyTrigger.h"
#include "game/house/MyDoor.h"
#include "tests/enemy/HunterFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {
// Counts the colliders that come into its object's volume.
class Overlaps : public Component {
  NOCTA_COMPONENT(Overlaps)
 public:
  void TriggerEnter(Collider&) override { ++entered; }
  void CollisionBegin(const Collision&) override { ++entered; }
  int entered = 0;
};
void Overlaps::Describe(TypeBuilder<Overlaps>&) {}

struct Perception : HunterFixture {
  // Enough frames for at least two physics steps.
  void Steps() { Frames(3); }
  MyDoor& Door(const std::string& door) {
    return *Find(door + "/Hinge/Leaf")->GetComponent<MyDoor>();
  }
  Object& Gate() { return *Find("/House/StartRoom/Gate"); }
  bool GateArmed() { return Gate().GetComponent<BoxCollider>()->isEnabled(); }
};
}  // namespace

TEST_F(Perception, SightNeedsThePlayerTaggedAndNothingOnWallFloorOrGuardBetween) {
  struct Case {
    const char* layer;  // the box between them, "" for none
    bool trigger;
    const char* tag;
    bool chased;
    float bottom = 0, top = 3;  // the box's height range
  };
  // The line runs from the eyes (about 2.15 up) to a unit above the
  // player's body centre (2).
  const Case cases[] = {
      {"", false, "Player", true},
      {"Wall", false, "Player", false},
      {"Floor", false, "Player", false},
      {"PlayerGard", false, "Player", false},
      {"PlayerGard", true, "Player", false},      // a screen the player walks through
      {"", false, "Untagged", false},             // the debug switch
      {"Default", false, "Player", true},         // furniture does not hide
      {"Wall", false, "Player", false, 1.6f, 3},  // only the raised line crosses it
      {"Wall", false, "Player", true, 0, 1.4f},   // under the raised line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layer) + (c.trigger ? " trigger " : " ") + c.tag + " " +
                 std::to_string(c.top));
    Start(1);
    Frames(2);
    HunterAt(kYard);
    hunter().SetState("wait", nullptr);
    PlayerAt(kYard + Vec3{4, 0, 0});
    player().SetTag(c.tag);
    if (*c.layer) {
      Object* box = Box("Wall", kYard + Vec3{2, (c.bottom + c.top) / 2, 0},
                        {0.1f, c.top - c.bottom, 2}, c.trigger);
      box->SetLayer(std::string(c.layer) == "Default" ? 0 : Content::LayerNumber(c.layer));
    }
    Steps();
    EXPECT_EQ(hunter().state == EnemyState::Chase, c.chased);
    if (c.chased) {
      EXPECT_EQ(hunter().playerTransform.get(), &player());
    }
  }
}

// The volume is tested against the player's body alone: the house's pieces
// (solid or trigger) and another hunter inside it never meet it, so a
// hunter's sight costs the same wherever it stands.
TEST_F(Perception, TheSightVolumeMeetsThePlayerAndNothingElse) {
  HunterAt(kYard);
  EnemyMove& looking = hunter();
  looking.SetState("wait", nullptr);
  std::vector<Overlaps*> heard;
  for (bool trigger : {false, true}) {
    Object* box = Box("Wall", kYard + Vec3{3, 1, trigger ? 1.0f : -1.0f}, {0.5f, 2, 0.5f}, trigger);
    box->SetLayer(0);
    heard.push_back(&box->AddComponent<Overlaps>());
  }
  Object* other = engine->content().Spawn(engine->content().GetPrefab("Hunter"), nullptr);
  other->transform().SetPosition(kYard + Vec3{5, 0, 0});
  heard.push_back(&other->AddComponent<Overlaps>());
  PlayerAt(kYard + Vec3{4, 0, 0});
  Steps();
  EXPECT_EQ(looking.state, EnemyState::Chase);
  for (Overlaps* o : heard) EXPECT_EQ(o->entered, 0) << o->object().name();
}

TEST_F(Perception, WhileChasingTheEyesDoNotCallTheChaseAgain) {
  HunterAt(kYard);
  agent().speed = 0;  // it stands, so no capture comes
  hunter().SetState("wait", nullptr);
  PlayerAt(kYard + Vec3{4, 0, 0});
  Steps();
  ASSERT_EQ(hunter().state, EnemyState::Chase);
  AudioSource& alarm = *hunter().audiosoursMurder;
  uint32_t plays = alarm.playCount();
  phone().pushtext.clear();
  Frames(60);
  EXPECT_EQ(hunter().state, EnemyState::Chase);
  EXPECT_EQ(alarm.playCount(), plays) << "the music restarts on every chase call";
  EXPECT_TRUE(phone().pushtext.empty()) << "no second chase notice";
}

TEST_F(Perception, StartRoomGateByWhereThePlayerIsAndTheBuzzerLure) {
  struct Case {
    bool roomOut, chasing, lured;
    bool views;  // stopped to look in
  };
  const Case cases[] = {
      {false, false, false, true}, {false, true, true, true},  // inside: even a lured chase
      {true, false, false, true},  {true, true, false, true},
      {true, true, true, false},  // outside, chasing after the buzzer: walks on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.roomOut) + std::to_string(c.chasing) + std::to_string(c.lured));
    Start(1);
    Frames(2);
    Vec3 gate = Gate().transform().position();
    HunterAt(gate - Vec3{0.2f, 0, 0}, 0);
    if (c.chasing)
      hunter().SetState("chase", &player());  // the player in the start room
    else
      hunter().SetState("wait", nullptr);
    hunter().BunnyBuser = c.lured;
    gm().roomOut = c.roomOut;
    phone().angryCount = 5;
    Steps();
    MyDoor& door = Door("/House/StartRoom/Door");
    if (!c.views) {
      EXPECT_EQ(hunter().state, EnemyState::Chase);
      EXPECT_FALSE(door._GetSTOpened());
      EXPECT_TRUE(GateArmed());
      continue;
    }
    EXPECT_EQ(hunter().state, EnemyState::View);
    EXPECT_EQ(hunter().pushMesage, c.roomOut) << "alarm on only with the player out";
    EXPECT_EQ(phone().angryCount, c.roomOut ? 6 : 0);
    // Placed at the gate's stand point, a step back from the gate, looking
    // into the room; the door opened for it.
    Vec3 at = hunter().transform().position();
    Vec3 stand = Find("/House/StartRoom/LookIn")->transform().position();
    EXPECT_LT(stand.x, gate.x);
    EXPECT_NEAR(at.x, stand.x, 0.05f);
    EXPECT_NEAR(at.z, stand.z, 0.05f);
    // (A chasing agent steers on towards the doorway a little.)
    EXPECT_GT(hunter().transform().forward().x, c.chasing ? 0.95f : 0.999f);
    EXPECT_TRUE(door._GetSTOpened());
    EXPECT_FALSE(GateArmed());
  }
}

TEST_F(Perception, GatesReactToNothingButTheHuntersBodyAndNotWhileHalted) {
  // The player's body walks through the start-room gate: nothing happens.
  agent().speed = 0;
  HunterAt(kYard);
  hunter().SetState("wait", nullptr);
  PlayerAt(Gate().transform().position());
  Steps();
  EXPECT_EQ(hunter().state, EnemyState::Wait);
  EXPECT_TRUE(GateArmed());
  // The hunter in it while a capture halts play: nothing either.
  PlayerAt({0, 0, 3});
  gm().fin = true;
  HunterAt(Gate().transform().position());
  Steps();
  EXPECT_EQ(hunter().state, EnemyState::Wait);
  EXPECT_TRUE(GateArmed());
  EXPECT_FALSE(Door("/House/StartRoom/Door")._GetSTOpened());
}

TEST_F(Perception, StartRoomGateRestsSevenSecondsAfterAView) {
  agent().speed = 0;  // the hunter stays in the gate when its view ends
  HunterAt(Gate().transform().position());
  Steps();
  ASSERT_EQ(hunter().state, EnemyState::View);
  const double t0 = Now();
  MyDoor& door = Door("/House/StartRoom/Door");
  auto at = [&](double t) { Seconds(t0 + t - Now()); };
  at(3.9);
  EXPECT_TRUE(door._GetSTOpened());
  at(4.1);
  EXPECT_FALSE(door._GetSTOpened()) << "closed after 4 s";
  at(5.2);
  EXPECT_NE(hunter().state, EnemyState::View) << "the view ends after 5 s";
  at(6.9);
  EXPECT_FALSE(GateArmed());
  EXPECT_NE(hunter().state, EnemyState::View);
  at(7.1);
  EXPECT_EQ(hunter().state, EnemyState::View) << "armed again, the gate stops it once more";
  EXPECT_TRUE(door._GetSTOpened());
}

TEST_F(Perception, AClosetIsLookedIntoOnlyThroughItsClosedDoor) {
  struct Case {
    bool doorOpen;
    const char* tag;
    bool found;
  };
  const Case cases[] = {
      {false, "Player", true}, {true, "Player", false}, {false, "Untagged", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.doorOpen) + c.tag);
    Start(1);
    Frames(2);
    MyDoor& door = Door("/House/Library/Closet/Door");
    if (c.doorOpen) {
      door.DoorOpCl();
      Seconds(3);
    }
    player().SetTag(c.tag);
    PlayerAt(Find("/House/Library/Closet/Inside")->transform().position());
    Steps();
    auto& inside = *Find("/House/Library/Closet/Inside")->GetComponent<ClosetsInP>();
    EXPECT_EQ(inside.CheckClosetInP(), std::string(c.tag) == "Player");
    // The hunter steps into the closet's gate with its back to the closet,
    // at the gate's outer edge: out of reach for a capture.
    agent().speed = 0;
    HunterAt(Find("/House/Library/Closet/Gate")->transform().position() - Vec3{0, 0, 0.65f}, 180);
    hunter().SetState("wait", nullptr);
    Steps();
    EXPECT_TRUE(door._GetSTOpened());
    EXPECT_EQ(hunter().state == EnemyState::Chase, c.found);
    if (c.found) {
      EXPECT_EQ(hunter().playerTransform.get(), &player());
    }
  }
  // Out of the closet, it no longer holds the player.
  auto& inside = *Find("/House/Library/Closet/Inside")->GetComponent<ClosetsInP>();
  player().SetTag("Player");
  PlayerAt({-8, 0, 14});
  Steps();
  PlayerAt(Find("/House/Library/Closet/Inside")->transform().position());
  Steps();
  ASSERT_TRUE(inside.CheckClosetInP());
  PlayerAt({-8, 0, 14});
  Steps();
  EXPECT_FALSE(inside.CheckClosetInP());
  EXPECT_EQ(inside.ClosetInPtransfom(), nullptr);
}

// The hunter's rounds seen from the start room: with the player inside it
// roams the house and crosses the hall past the room's front, but comes to
// the doorway only when sent there (the player coming back in), looks in
// once and goes; and one of the diaries' places is in sight from the
// doorway.
#include "engine/physics/Physics.h"
#include "game/player/ItemScroller.h"
#include "tests/enemy/HunterFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {
constexpr Vec3 kDoor{6, 0, 5.55f};
// Nearer than this the hunter stands in the doorway (the gate lies within a
// metre of it) and blocks the way out.
constexpr float kDoorway = 2.5f;

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct StartRoomPatrol : HunterFixture {
  Vec3 Point(int i) {
    return Find("/House/Patrol/Point" + std::to_string(i))->transform().position();
  }
  Vec3 HunterFeet() { return hunter().transform().position(); }
  // What the hunter did over `seconds` of play.
  struct Rounds {
    float nearestDoor = 1e9f;
    bool views = false;
    bool atPoint1 = false, atPoint2 = false;
    bool inView = false;  // crossed the hall within the view from the doorway
  };
  Rounds Watch(double seconds) {
    Rounds r;
    double until = Now() + seconds;
    while (Now() < until) {
      Frames(1);
      Vec3 h = HunterFeet();
      r.nearestDoor = std::min(r.nearestDoor, Flat(h, kDoor));
      r.views |= hunter().state == EnemyState::View;
      r.atPoint1 |= Flat(h, Point(1)) < EnemyMove::kArriveDistance;
      r.atPoint2 |= Flat(h, Point(2)) < EnemyMove::kArriveDistance;
      float offWest = std::atan2(std::fabs(h.z - kDoor.z), kDoor.x - h.x) * kRad2Deg;
      r.inView |= h.y < 1 && h.x > -6 && h.x < 5 && h.z > 0 && h.z < 10 && offWest < 40;
    }
    return r;
  }
};
}  // namespace

// From the spawner, and then walking its two alarm-off points, the hunter
// never comes to the start room's doorway while the player stays inside;
// it still reaches both points and crosses the hall within sight of the
// door.
TEST_F(StartRoomPatrol, WithThePlayerInsideTheHunterRoamsAndKeepsOutOfTheDoorway) {
  for (uint64_t seed : {1, 2}) {
    SCOPED_TRACE(seed);
    Start(seed);
    Frames(2);
    Rounds r = Watch(240);
    EXPECT_FALSE(gm().roomOut);
    EXPECT_FALSE(hunter().pushMesage);
    EXPECT_GT(r.nearestDoor, kDoorway);
    EXPECT_FALSE(r.views) << "looked in without being sent";
    EXPECT_TRUE(r.atPoint1 && r.atPoint2) << "roams between its two points";
    EXPECT_TRUE(r.inView) << "crosses the hall in sight of the start room's doorway";
  }
}

// Coming back in sends the hunter to the door: it looks in once, with the
// door open, and then walks off and stays off while the player is inside.
TEST_F(StartRoomPatrol, ComingBackInBringsItToTheDoorOnceThenItGoes) {
  Vec3 room = player().transform().position() - Vec3{0, 1, 0};
  PlayerAt({3, 0, 5.5f});
  Frames(3);
  ASSERT_TRUE(gm().roomOut);
  HunterAt({-3, 0, 5}, 270);
  hunter().SetState("wait", nullptr);
  PlayerAt(room);
  Frames(3);
  ASSERT_FALSE(gm().roomOut);
  ASSERT_EQ(hunter().state, EnemyState::Walk);
  // Sent to the front, it looks in at the gate.
  double sent = Now();
  while (hunter().state != EnemyState::View && Now() < sent + 20) Frames(1);
  ASSERT_EQ(hunter().state, EnemyState::View);
  EXPECT_LT(Flat(HunterFeet(), kDoor), 1.0f);
  EXPECT_FALSE(hunter().pushMesage) << "the player is inside: the alarm goes off";
  // The 5 s view and the walk away; from then on it keeps off the doorway.
  Seconds(EnemyMove::waitTime + 4);
  Rounds r = Watch(150);
  EXPECT_GT(r.nearestDoor, kDoorway);
  EXPECT_FALSE(r.views);
}

// A chase that follows the player into the start room ends at its door:
// the hunter, which cannot walk in, comes to the gate, looks in with the
// alarm going off, and goes, instead of standing beside the door chasing
// for good.
TEST_F(StartRoomPatrol, AChaseIntoTheStartRoomEndsAtItsDoor) {
  for (Vec3 inside : {Vec3{9.77f, 0, 5.51f}, Vec3{10.5f, 0, 3.2f}}) {
    SCOPED_TRACE(inside.x);
    Start(1);
    Frames(2);
    PlayerAt(inside);
    Frames(3);
    ASSERT_FALSE(gm().roomOut);
    HunterAt({2, 0, 4});
    hunter().SetState("chase", &player());
    double chased = Now();
    while (hunter().state == EnemyState::Chase && Now() < chased + 20) Frames(1);
    EXPECT_EQ(hunter().state, EnemyState::View);
    EXPECT_LT(Flat(HunterFeet(), kDoor), 1.0f);
    EXPECT_FALSE(hunter().pushMesage);
    EXPECT_FALSE(gm().fin);
    Seconds(EnemyMove::waitTime + 4);
    EXPECT_GT(Flat(HunterFeet(), kDoor), kDoorway) << "walked off";
  }
}

// A player who steps into the start room's doorway and looks out into the
// hall sees one of the diaries' places: a clear line from the eye, within
// the view looking west.
TEST_F(StartRoomPatrol, ADiaryPlaceIsInSightFromTheStartRoomsDoorway) {
  const Vec3 eye{6.3f, 1.65f, 5.55f};
  auto* scroller = engine->world().FindComponent<ItemScroller>();
  ASSERT_NE(scroller, nullptr);
  uint32_t blocks = LayerBit(0) | LayerBit(Content::LayerNumber("Wall")) |
                    LayerBit(Content::LayerNumber("Floor"));
  int inSight = 0;
  for (auto& place : scroller->scrolPlace) {
    ASSERT_TRUE(place);
    Vec3 p = place->transform().position() + Vec3{0, 0.05f, 0};
    Vec3 to = p - eye;
    float offWest = std::atan2(std::fabs(to.z), -to.x) * kRad2Deg;
    bool ahead = to.x < 0 && offWest < 30 && to.Length() < 8;
    if (ahead && !engine->physics().Linecast(eye, p, blocks)) ++inSight;
  }
  EXPECT_GE(inSight, 1);
}

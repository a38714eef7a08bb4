// The hunter's state machine on the stage: the wait, the walk, the capture
// test and its sequence, the alarm's repeat, the security-level heads.
#include "engine/physics/RigidBody.h"
#include "engine/ui/Canvas.h"
#include "game/enemy/EnemySetdst.h"
#include "tests/enemy/HunterFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {
struct EnemyMoveTest : HunterFixture {
  float Away(Vec3 p) { return Distance(hunter().transform().position(), p); }
  Vec3 Point(int i) {
    return Find("/House/Patrol/Point" + std::to_string(i))->transform().position();
  }
  AudioSource& Alarm() { return *hunter().audiosoursMurder; }
  AudioSource& Voice() { return *player().GetComponent<AudioSource>(); }
  bool CanvasOn(const char* path) { return Find(path)->GetComponent<Canvas>()->isEnabled(); }
  // Where a part of the hunter's model appears in the player's 16:9 view
  // (x and y 0 ... 1 inside it, z the depth).
  Vec3 Seen(const char* part, float ahead = 0) {
    Transform& t =
        hunter().object().Find(std::string("Model/Hips/Spine/Chest/") + part)->transform();
    return pm().camera->WorldToViewportPoint(t.position() + t.forward() * ahead, 16.0f / 9);
  }
  static bool Inside(Vec3 v) { return v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1; }
};
constexpr const char* kMask = "Neck/Head/Mask";
constexpr const char* kKnife = "ShoulderR/ElbowR/Knife";
constexpr float kBladeTip = 0.16f;  // from the knife's middle
}  // namespace

TEST_F(EnemyMoveTest, WaitEndsInTheFirstFrameStrictlyPastFiveSeconds) {
  HunterAt(kYard);
  hunter().SetState("wait", nullptr);
  // Quarter-second frames sum to exactly 5.
  for (int i = 0; i < 20; ++i) engine->Frame(0.25f);
  EXPECT_EQ(hunter().state, EnemyState::Wait);
  EXPECT_EQ(hunter().elapsedTime, 5.0f);
  size_t before = TriggerCount();
  engine->Frame(0.25f);
  EXPECT_EQ(hunter().state, EnemyState::Walk);
  EXPECT_EQ(hunter().elapsedTime, 0);
  EXPECT_EQ(TriggersSince(before), std::vector<std::string>{"isWalk"});
  // With the alarm off the walk goes to patrol point 1 or 2.
  Vec3 d = hunter().destination;
  EXPECT_TRUE(d == Point(1) || d == Point(2)) << d.x << " " << d.z;
}

TEST_F(EnemyMoveTest, WalkToALureGoesWhereItWasAndEndsWithinOneAndAHalf) {
  HunterAt(kYard);
  Vec3 was = kYard + Vec3{6, 0, 0};
  Object* lure = Marker(was);
  hunter().SetState("walk", lure);
  lure->transform().SetPosition(kYard + Vec3{6, 0, 4});  // moved after the call
  EXPECT_EQ(hunter().destination, was);
  float previous = Away(was);
  for (int i = 0; i < 600 && hunter().state == EnemyState::Walk; ++i) {
    float now = Away(was);
    Frames(1);
    if (hunter().state == EnemyState::Walk)
      previous = now;
    else
      EXPECT_LT(now, 1.5f);
  }
  EXPECT_EQ(hunter().state, EnemyState::Wait);
  EXPECT_GE(previous, 1.5f) << "a frame earlier it was still walking";
  EXPECT_EQ(hunter().destination, was);
}

TEST_F(EnemyMoveTest, CaptureNeedsAClearLineOnWallAndFloorBetweenTheRaisedPoints) {
  struct Case {
    const char* layer;  // the box between them, "" for none
    float bottom, top;  // its height range
    bool captured;
  };
  // The hunter's feet stand at y 0, the player's body centre at 1; raised by
  // one unit the line runs from about 1 to 2.
  const Case cases[] = {
      {"", 0, 0, true},
      {"Wall", 0.2f, 2.8f, false},
      {"Floor", 0.2f, 2.8f, false},
      {"PlayerGard", 0.2f, 2.8f, true},  // hides from sight, not from capture
      {"Wall", 0, 0.9f, true},           // under the raised line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layer) + " " + std::to_string(c.top));
    Start(1);
    Frames(2);
    HunterAt(kYard);
    // 1.6 across and 1 up: 1.89 apart, inside the reach of 2 but not 1.5.
    PlayerAt(kYard + Vec3{1.6f, 0, 0});
    if (*c.layer)
      Box(c.layer, kYard + Vec3{0.8f, (c.bottom + c.top) / 2, 0}, {0.1f, c.top - c.bottom, 2});
    hunter().SetState("chase", &player());
    Frames(1);
    EXPECT_EQ(gm().fin, c.captured);
    if (c.captured) {
      EXPECT_EQ(hunter().state, EnemyState::Attack);
      EXPECT_EQ(Fov(), 16);
      EXPECT_FALSE(hunter().pushMesage);
      EXPECT_FALSE(agent().isEnabled());
      // Turned to face the player, level.
      EXPECT_NEAR(hunter().transform().forward().x, 1, 1e-3f);
    } else {
      EXPECT_EQ(hunter().state, EnemyState::Chase);
    }
  }
}

TEST_F(EnemyMoveTest, ACaptureFromCloserThanOneAndAHalfEndsTheFrameInWait) {
  HunterAt(kYard);
  PlayerAt(kYard + Vec3{1, 0, 0});  // 1.41 apart
  hunter().SetState("chase", &player());
  hunter().BunnyBuser = true;
  size_t before = TriggerCount();
  Frames(1);
  EXPECT_TRUE(gm().fin);
  EXPECT_EQ(hunter().state, EnemyState::Wait);
  EXPECT_EQ(TriggersSince(before), (std::vector<std::string>{"isAttack", "isIdle"}));
  EXPECT_FALSE(hunter().BunnyBuser);
  // The capture sequence goes on; the halted hunter stays as it is, but the
  // player sees the stab, not the idle pose.
  Seconds(0.3);
  EXPECT_EQ(hunter().animator->state(), "Attack");
  Seconds(1.8);
  EXPECT_TRUE(CanvasOn("/UI/GameOver"));
  EXPECT_EQ(hunter().state, EnemyState::Wait);
  EXPECT_EQ(hunter().elapsedTime, 0);
}

TEST_F(EnemyMoveTest, CaptureTimelineOnThePlayersSide) {
  HunterAt(kYard);
  PlayerAt(kYard + Vec3{1.6f, 0, 0});
  phone().GogaiMassage(0);
  ASSERT_FALSE(phone().spawner->children().empty());
  hunter().SetState("chase", &player());
  ASSERT_TRUE(Alarm().isPlaying());
  Frames(1);
  const double t0 = Now();
  // Runs to `t` seconds after the capture; the checks stand two to three
  // frames either side of each moment.
  auto at = [&](double t) { Seconds(t0 + t - Now()); };
  TakePlays("Effects");
  // 0: zoomed, halted, the notification on screen removed; the hunter is
  // off to the left, out of view, until the view swings round.
  ASSERT_TRUE(gm().fin);
  EXPECT_EQ(Fov(), 16);
  EXPECT_FALSE(Inside(Seen(kMask)));
  EXPECT_FALSE(pm().blood->activeSelf());
  bool bannerShown = false;
  for (auto& b : phone().spawner->children()) bannerShown |= b->activeSelf() && !b->isDestroyed();
  EXPECT_FALSE(bannerShown);
  // 0.3: turned and looking up into the mask, which fills the middle.
  at(0.3);
  Vec3 face = Seen(kMask);
  EXPECT_NEAR(face.x, 0.5, 0.1);
  EXPECT_NEAR(face.y, 0.5, 0.15);
  EXPECT_GT(pm().camera->transform().forward().y, 0.2f);
  // Before the blood: the stab, its knife thrust up in front of the mask.
  at(0.47);
  EXPECT_EQ(hunter().animator->state(), "Attack");
  EXPECT_TRUE(Inside(Seen(kKnife, kBladeTip)));
  EXPECT_TRUE(Inside(Seen(kMask)));
  EXPECT_FALSE(pm().blood->activeSelf());
  EXPECT_TRUE(TakePlays("Effects").empty());
  // 0.5: blood, play controls hidden, the stab.
  at(0.54);
  EXPECT_TRUE(pm().blood->activeSelf());
  EXPECT_FALSE(CanvasOn("/UI/Controls"));
  EXPECT_TRUE(CanvasOn("/UI/Phone"));
  auto stab = TakePlays("Effects");
  ASSERT_EQ(stab.size(), 1u);
  EXPECT_EQ(stab[0].clip, "stab");
  // 0.7: the dying loop starts; it and the alarm fade from there.
  at(0.67);
  EXPECT_FALSE(Voice().isPlaying());
  at(0.74);
  ASSERT_TRUE(Voice().isPlaying());
  EXPECT_EQ(Voice().clip->name, "dying");
  // 2.0: the game-over screen.
  at(1.97);
  EXPECT_FALSE(CanvasOn("/UI/GameOver"));
  // The chase began a frame before the capture: its delayed walk, due at
  // 1 s, leaves the stab held under the blood.
  EXPECT_EQ(hunter().animator->state(), "Attack");
  EXPECT_TRUE(Inside(Seen(kKnife, kBladeTip)));
  EXPECT_TRUE(Inside(Seen(kMask)));
  EXPECT_LT(Alarm().volume, 1);
  at(2.04);
  EXPECT_TRUE(CanvasOn("/UI/GameOver"));
  // 5.7: both silent and stopped.
  at(5.64);
  EXPECT_TRUE(Voice().isPlaying());
  EXPECT_TRUE(Alarm().isPlaying());
  at(5.74);
  EXPECT_FALSE(Voice().isPlaying());
  EXPECT_FALSE(Alarm().isPlaying());
  EXPECT_EQ(Alarm().volume, 0);
}

// The chase keeps the walk's clip but leans the figure in, head thrust
// forward, and reaches its arms out at the player: blended in over the
// first moments of Chase, gone again once the chase ends. A walk only
// swings the arms a little.
TEST_F(EnemyMoveTest, TheChaseReachesOutOverTheWalk) {
  Object& shoulder = *hunter().object().Find("Model/Hips/Spine/Chest/ShoulderL");
  Object& head = *hunter().object().Find("Model/Hips/Spine/Chest/Neck/Head");
  auto arm = [&] { return Angle(shoulder.transform().localRotation(), Quat::Identity()); };
  // How far the head stands ahead of the hunter's feet.
  auto ahead = [&] {
    const Transform& t = hunter().transform();
    return Dot(head.transform().position() - t.position(), t.forward());
  };
  HunterAt(kYard);
  hunter().SetState("walk", Marker(kYard + Vec3{30, 0, 0}));
  float walkArm = 0;
  for (int i = 0; i < 90; ++i) {  // more than a step's swing
    Frames(1);
    walkArm = std::max(walkArm, arm());
  }
  EXPECT_LT(walkArm, 12);
  float walkHead = ahead();

  PlayerAt(kYard + Vec3{16, 0, 0});
  hunter().SetState("chase", &player());
  Seconds(0.5);
  ASSERT_EQ(hunter().state, EnemyState::Chase);
  EXPECT_GT(arm(), 55);
  EXPECT_GT(ahead(), walkHead + 0.15f);
  Seconds(1);  // into the chase's walk clip
  EXPECT_EQ(hunter().animator->state(), "Walk");
  EXPECT_GT(arm(), 55);

  PlayerAt(kYard + Vec3{-30, 0, 0});  // behind it, out of sight
  hunter().SetState("walk", Marker(kYard + Vec3{30, 0, 0}));
  Seconds(0.5);
  EXPECT_LT(arm(), 12);
  EXPECT_NEAR(ahead(), walkHead, 0.05f);
}

TEST_F(EnemyMoveTest, AlarmRepeatsEvery241FramesAndHoldsWhileHalted) {
  HunterAt(kYard);
  gm().roomOut = true;
  hunter().SetState("view", nullptr);
  EXPECT_TRUE(hunter().pushMesage);
  EXPECT_TRUE(Alarm().isPlaying());
  EXPECT_EQ(phone().angryCount, 1);
  hunter().SetState("view", nullptr);  // twice in a row: two notices
  EXPECT_EQ(phone().angryCount, 2);
  Frames(240);
  EXPECT_EQ(phone().angryCount, 2);
  EXPECT_EQ(hunter().pushspan, 240);
  Frames(1);
  EXPECT_EQ(phone().angryCount, 3) << "the 241st frame";
  EXPECT_EQ(hunter().pushspan, 0);
  // Halted by a capture elsewhere: the count stands still.
  gm().fin = true;
  Frames(300);
  EXPECT_EQ(hunter().pushspan, 0);
  EXPECT_EQ(phone().angryCount, 3);
  gm().fin = false;
  Frames(241);
  EXPECT_EQ(phone().angryCount, 4);
  // While chasing, the repeat is the chase notice.
  Object* far = Marker(kYard + Vec3{18, 0, 0});
  phone().angryCount = 0;
  hunter().SetState("chase", far);
  EXPECT_EQ(phone().angryCount, PushesController::kTopCount) << "the chase notice at once";
  EXPECT_EQ(phone().pushtext, phone().chaseMasage[0]);
  hunter().pushspan = 0;
  phone().angryCount = 0;
  phone().pushtext.clear();
  Frames(240);
  EXPECT_EQ(phone().angryCount, 0);
  Frames(1);
  EXPECT_EQ(phone().angryCount, PushesController::kTopCount);
  EXPECT_EQ(phone().pushtext, phone().chaseMasage[0]);
}

TEST_F(EnemyMoveTest, ViewWithThePlayerInsideSwitchesTheAlarmOff) {
  HunterAt(kYard);
  hunter().SetState("chase", Marker(kYard + Vec3{18, 0, 0}));
  Frames(30);
  ASSERT_TRUE(hunter().pushMesage);
  ASSERT_GT(hunter().pushspan, 0);
  hunter().HeadSet(2);
  gm().roomOut = false;
  hunter().SetState("view", nullptr);
  EXPECT_EQ(hunter().state, EnemyState::View);
  EXPECT_FALSE(hunter().pushMesage);
  EXPECT_EQ(hunter().pushspan, 0);
  EXPECT_FALSE(Alarm().isPlaying());
  EXPECT_EQ(phone().angryCount, 0);
  for (auto& h : hunter().head) EXPECT_FALSE(h->activeSelf());
}

TEST_F(EnemyMoveTest, HeadSetShowsOneToThreeAndOnlyThreeHides) {
  struct Case {
    int i;
    std::vector<bool> before, after;
  };
  const Case cases[] = {
      {0, {0, 0, 0}, {1, 0, 0}}, {1, {0, 0, 0}, {1, 1, 0}}, {2, {0, 0, 0}, {1, 1, 1}},
      {0, {1, 1, 1}, {1, 1, 1}},  // nothing is hidden by 0, 1 or 2
      {3, {1, 1, 1}, {0, 0, 0}}, {4, {1, 0, 1}, {1, 0, 1}}, {-1, {0, 1, 0}, {0, 1, 0}},
  };
  auto& head = hunter().head;
  ASSERT_GE(head.size(), 3u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.i);
    for (size_t k = 0; k < 3; ++k) head[k]->SetActive(c.before[k]);
    hunter().HeadSet(c.i);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(head[k]->activeSelf(), c.after[k]) << k;
  }
}

TEST_F(EnemyMoveTest, PatrolDrawsNeverPointZeroAndOnlyOneAndTwoWithTheAlarmOff) {
  EnemySetdst& picker = *EnemySetdst::instance();
  ASSERT_EQ(picker.target.size(), 12u);
  auto draws = [&](bool alarm) {
    hunter().pushMesage = alarm;
    std::vector<int> seen(picker.target.size());
    for (int i = 0; i < 600; ++i) {
      picker.RondomDestination();
      ++seen[picker.dst];
      EXPECT_EQ(picker.destination, Point(picker.dst));
    }
    return seen;
  };
  std::vector<int> off = draws(false);
  EXPECT_EQ(off[0], 0);
  EXPECT_GT(off[1], 0);
  EXPECT_GT(off[2], 0);
  EXPECT_EQ(off[1] + off[2], 600);
  std::vector<int> on = draws(true);
  EXPECT_EQ(on[0], 0);
  for (size_t k = 1; k < on.size(); ++k) EXPECT_GT(on[k], 0) << k;
  // Two points with the alarm on: always the second.
  picker.target.resize(2);
  std::vector<int> two = draws(true);
  EXPECT_EQ(two[1], 600);
  // A point that moved is reported where it is at the next draw.
  Object& p1 = *picker.target[1];
  picker.RondomDestination();
  p1.transform().SetPosition({1, 0, 1});
  EXPECT_NE(picker.GetDestination(), (Vec3{1, 0, 1}));
  picker.RondomDestination();
  EXPECT_EQ(picker.GetDestination(), (Vec3{1, 0, 1}));
}

// The zombie figures as walkers on the stage: dormant until given their
// heads, then waiting 5 s and walking to patrol points in turn, their heads
// on the player.
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "game/enemy/EnemySetdst.h"
#include "game/enemy/HeadLookController.h"
#include "game/house/Zombie.h"
#include "tests/house/PuzzleFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {

struct Walker : PuzzleFixture {
  Zombie* z = nullptr;
  void SetUp() override {
    PuzzleFixture::SetUp();
    Frames(2);
    z = Find("/House/Dining/Zombie1")->GetComponent<Zombie>();
  }
  Vec3 At() const { return z->transform().position(); }
  Vec3 Point(int i) {
    return Find("/House/Patrol/Point" + std::to_string(i))->transform().position();
  }
  Quat HeadRotation() {
    return Find("/House/Dining/Zombie1/Model/Hips/Spine/Chest/Neck/Head")->transform().rotation();
  }
};

// Without its head a figure stays as it stands: no walk, no animation, no
// head turning, however long the player is around.
TEST_F(Walker, AFigureWithoutItsHeadNeverMovesOrTurnsItsHead) {
  Vec3 at = At();
  Quat head = HeadRotation();
  pm().transform().SetPosition({8, 1, 14});  // in the dining room, in view
  Seconds(12);
  EXPECT_FALSE(z->onZombie);
  EXPECT_FALSE(z->agent->isEnabled());
  EXPECT_FALSE(z->animator->isEnabled());
  EXPECT_FALSE(z->headLookController->isEnabled());
  EXPECT_EQ(At(), at);
  EXPECT_EQ(HeadRotation(), head);
  EXPECT_EQ(z->object().GetComponent<RigidBody>(), nullptr);
}

// Alive, it waits: the first walk starts in the first frame whose summed
// frame times pass 5 s; exactly 5 s is still waiting.
TEST_F(Walker, TheFirstWalkStartsOnlyOnceTheWaitPassesFiveSeconds) {
  z->ZombieON();
  EXPECT_EQ(z->state, Zombie::ZombieState::Wait);
  for (int i = 0; i < 40; ++i) engine->Frame(0.125f);  // 5 s, exactly
  EXPECT_EQ(z->state, Zombie::ZombieState::Wait);
  EXPECT_EQ(z->elapsedTime, 5.0f);
  engine->Frame(0.125f);
  EXPECT_EQ(z->state, Zombie::ZombieState::Walk);
  EXPECT_EQ(z->elapsedTime, 0.0f);
  EXPECT_EQ(z->destination, EnemySetdst::instance()->GetDestination());
}

// With the hunter's alarm off it walks only between patrol points 1 and 2,
// waits at each within 1.5 of it, and keeps its head on the player.
TEST_F(Walker, WithTheAlarmOffItWandersBetweenPointsOneAndTwo) {
  ASSERT_FALSE(EnemyMove::instance()->pushMesage);
  z->ZombieON();
  const Vec3 p1 = Point(1), p2 = Point(2);
  int walks = 0, arrivals = 0;
  Zombie::ZombieState last = z->state;
  for (int frame = 0; frame < 60 * 240 && arrivals < 3; ++frame) {
    Frames(1);
    if (z->state != last) {
      if (z->state == Zombie::ZombieState::Walk) {
        ++walks;
        EXPECT_TRUE(z->destination == p1 || z->destination == p2)
            << z->destination.x << " " << z->destination.z;
      } else {
        ++arrivals;
        EXPECT_LT(Distance(At(), z->destination), 1.5f);
      }
      last = z->state;
    }
    ASSERT_EQ(z->headLookController->target, pm().transform().position());
  }
  EXPECT_EQ(arrivals, 3);
  EXPECT_GE(walks, 3);
}

// The second figure stands behind the grille: once the grille is cleared
// the walkable area reaches into its room, and it walks out to the points.
TEST_F(Walker, BehindTheClearedGrilleTheSecondFigureWalksOut) {
  gimics().GimicUnlock(2);
  Frames(1);
  Zombie& z2 = *Find("/House/BackRoom/Zombie2")->GetComponent<Zombie>();
  z2.ZombieON();
  bool arrived = false;
  for (int frame = 0; frame < 60 * 180 && !arrived; ++frame) {
    Zombie::ZombieState before = z2.state;
    Frames(1);
    arrived = before == Zombie::ZombieState::Walk && z2.state == Zombie::ZombieState::Wait;
  }
  ASSERT_TRUE(arrived);
  EXPECT_LT(Distance(z2.transform().position(), z2.destination), 1.5f);
  EXPECT_LT(z2.transform().position().y, 1.0f);  // down on the ground floor
}

// A point drawn within 1.5 of the figure ends the walk in the frame that
// starts it.
TEST_F(Walker, APointDrawnWithinReachEndsTheWalkAtOnce) {
  z->ZombieON();
  EnemySetdst& picker = *EnemySetdst::instance();
  Object* near = engine->world().CreateObject("Near");
  near->transform().SetPosition(At() + Vec3{1.4f, 0, 0});
  picker.target[1] = near;
  picker.target[2] = near;
  z->SetState("walk");
  EXPECT_EQ(z->state, Zombie::ZombieState::Walk);
  Frames(1);
  EXPECT_EQ(z->state, Zombie::ZombieState::Wait);
}

// While a capture is under way the figure stands still in its plan: no
// wait counted, no head aim updated; it goes on once play resumes.
TEST_F(Walker, ACaptureFreezesTheFiguresPlan) {
  z->ZombieON();
  Seconds(2);
  const float waited = z->elapsedTime;
  const Vec3 aim = z->headLookController->target;
  gm().fin = true;
  pm().transform().SetPosition(pm().transform().position() + Vec3{0.5f, 0, 0});
  Seconds(6);
  EXPECT_EQ(z->elapsedTime, waited);
  EXPECT_EQ(z->state, Zombie::ZombieState::Wait);
  EXPECT_EQ(z->headLookController->target, aim);
  gm().fin = false;
  Seconds(3.2);
  EXPECT_EQ(z->state, Zombie::ZombieState::Walk);
}

}  // namespace

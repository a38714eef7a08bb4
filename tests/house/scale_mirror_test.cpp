#include "../flow/StageFixture.h"
#include "engine/physics/RigidBody.h"
#include "game/house/MirrerHead.h"
#include "game/house/WeightMeter.h"

using namespace nocta;

namespace {

// The scale in the bedroom and the head on the bathroom's mirror, with the
// player and a zombie head put on them and taken off again.
struct ScaleMirrorTest : test::StageFixture {
  Object* player = nullptr;
  Object* head = nullptr;
  void SetUp() override {
    StageFixture::SetUp();
    Frames(70);
    if (EnemyMove* hunter = EnemyMove::instance()) engine->world().Destroy(&hunter->object());
    player = Find("/Player");
    head = Find("/House/Places/Heads/P0/ZombieHead");
    Frames(1);
    TakePlays("Effects");
  }
  // Puts a body at a world point, at rest.
  void Put(Object* o, Vec3 at) {
    o->transform().SetPosition(at);
    if (auto* body = o->GetComponent<RigidBody>()) body->SetVelocity({});
  }
  int Slides() {
    int n = 0;
    for (auto& p : TakePlays("Effects")) n += p.clip == "slidein";
    return n;
  }
  float ShelfZ() { return Find("/House/ScaleShelf")->transform().localPosition().z; }
  float HeadYaw() {
    return Find("/House/Bathroom/MirrorHead/Head")->transform().localEulerAngles().y;
  }
  static constexpr Vec3 kOnScale{10.3f, 3.6f, 12.8f}, kOffScale{10.3f, 4.5f, 14.6f};
  static constexpr Vec3 kAtMirror{-9, 3.6f, 2.65f}, kAway{-9, 4.5f, 6};
};

// A zombie head on the plate moves the shelf aside (2 s to 17.8); the
// player stepping on adds nothing, stepping off moves it back although the
// head is still there, and the head moves it out again in the next step.
TEST_F(ScaleMirrorTest, HeadOnTheScaleKeepsTheShelfAside) {
  WeightMeter& scale = *Find("/House/Bedroom/Scale")->GetComponent<WeightMeter>();
  EXPECT_FLOAT_EQ(ShelfZ(), 16.3f);
  // The head to one side of the plate and the player on the other, not
  // put into each other (the push would roll the head off wherever).
  Put(head, kOnScale - Vec3{0, 0, 0.1f});
  Seconds(0.1);
  EXPECT_TRUE(scale.Opend);
  EXPECT_EQ(Slides(), 1);
  Seconds(2);
  EXPECT_FLOAT_EQ(ShelfZ(), 17.8f);

  Put(player, {kOnScale.x, 4.5f, kOnScale.z + 0.4f});
  Seconds(0.2);
  EXPECT_EQ(Slides(), 0);
  Put(player, kOffScale);
  Seconds(0.1);
  EXPECT_EQ(Slides(), 2);  // back, then out again
  EXPECT_TRUE(scale.Opend);
  Seconds(2);
  EXPECT_FLOAT_EQ(ShelfZ(), 17.8f);
}

// The player stepping off during the 2 s slide: the slide is completed at
// once, then the shelf slides back to 16.3 in 0.2 s.
TEST_F(ScaleMirrorTest, SteppingOffMidSlideCompletesItFirst) {
  WeightMeter& scale = *Find("/House/Bedroom/Scale")->GetComponent<WeightMeter>();
  Put(player, {kOnScale.x, 4.5f, kOnScale.z});
  Seconds(0.5);
  ASSERT_TRUE(scale.Opend);
  float mid = ShelfZ();
  EXPECT_GT(mid, 16.3f);
  EXPECT_LT(mid, 17.5f);
  Put(player, kOffScale);
  while (scale.Opend && Now() < 5) Frames(1);
  EXPECT_GT(ShelfZ(), 17.5f);  // from 17.8, not from where the slide was
  Seconds(0.25);
  EXPECT_FLOAT_EQ(ShelfZ(), 16.3f);
  EXPECT_EQ(Slides(), 2);
}

// The mirror's head turns aside for a zombie head and stays aside when the
// head is taken away; only the player leaving turns it back.
TEST_F(ScaleMirrorTest, OnlyThePlayerLeavingTurnsTheMirrorHeadBack) {
  MirrerHead& mirror = *Find("/House/Bathroom/MirrorHead")->GetComponent<MirrerHead>();
  EXPECT_NEAR(HeadYaw(), 0, 1e-3);
  Put(head, kAtMirror);
  Seconds(0.3);
  EXPECT_TRUE(mirror.Opend);
  EXPECT_NEAR(HeadYaw(), 90, 1e-3);
  Put(head, kAway);
  Seconds(0.3);
  EXPECT_TRUE(mirror.Opend);
  EXPECT_NEAR(HeadYaw(), 90, 1e-3);
  EXPECT_EQ(Slides(), 1);

  Put(player, {kAtMirror.x, 4.5f, kAtMirror.z});
  Seconds(0.3);
  Put(player, kAway);
  Seconds(0.3);
  EXPECT_FALSE(mirror.Opend);
  EXPECT_NEAR(HeadYaw(), 0, 1e-3);
  EXPECT_EQ(Slides(), 1);
}

}  // namespace

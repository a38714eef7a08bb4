// A resume pressed on the screen: the old hunter still stands beside the
// player in that frame, and must not catch them again before it goes.
#include "engine/ui/Button.h"
#include "tests/enemy/HunterFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {
struct Resume : HunterFixture {};
}  // namespace

TEST_F(Resume, ContinueTappedBesideTheOldHunterResumesPlay) {
  HunterAt(kYard);
  PlayerAt(kYard + Vec3{1.2f, 0, 0});
  hunter().SetState("chase", &player());
  Frames(2);
  ASSERT_TRUE(gm().fin) << "caught within reach";
  Seconds(6);
  ASSERT_TRUE(PanelShown(1)) << "the resume panel";
  Object* old = &hunter().object();
  // The tap arrives in the frame's input step, before the physics and the
  // updates in which the old hunter would see and reach the player again.
  Find("/UI/GameOver/Panels/Resume/Continue")->GetComponent<Button>()->Press();
  Frames(30);
  EXPECT_FALSE(gm().fin);
  EXPECT_EQ(Hunters(), 1);
  EXPECT_NE(&hunter().object(), old);
  EXPECT_EQ(SaveManager::CONTINUE_COUNT, 1);
  EXPECT_NEAR(player().transform().position().x, 9.5f, 0.01f) << "back at the start";
}

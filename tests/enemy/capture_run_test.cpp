// Whole runs of the stage with the hunter: a resume leaves exactly one
// hunter, and a player caught three times is offered the video, then gives
// up.
#include "engine/ui/Button.h"
#include "game/enemy/HeadLookController.h"
#include "game/player/CursorHit.h"
#include "tests/enemy/HunterFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {
struct CaptureRun : HunterFixture {
  // Frames until `done` holds, at most `seconds` of engine time; whether it held.
  template <class F>
  bool RunUntil(F done, double seconds) {
    double until = Now() + seconds;
    while (!done() && Now() < until) Frames(1);
    return done();
  }
  void Press(const char* button) {
    ASSERT_TRUE(Find(button)->activeInHierarchy()) << button;
    Find(button)->GetComponent<Button>()->onClick[0].Invoke();
  }
};
}  // namespace

TEST_F(CaptureRun, AResumeLeavesExactlyOneFreshHunter) {
  HunterAt(kYard);
  PlayerAt(kYard + Vec3{1.6f, 0, 0});
  hunter().SetState("chase", &player());
  ASSERT_TRUE(RunUntil([&] { return PanelShown(1); }, 5));
  Object* old = &hunter().object();
  gm().Continue();
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    if (i >= 1) {
      EXPECT_EQ(Hunters(), 1) << "frame " << i;
    }
  }
  EXPECT_FALSE(gm().fin) << "the old hunter caught the resumed player";
  EnemyMove& fresh = hunter();
  EXPECT_NE(&fresh.object(), old);
  // Put back in the start room, the player has not come back in through the
  // door: the new hunter is sent nowhere and starts with its wait.
  EXPECT_EQ(fresh.state, EnemyState::Wait);
  EXPECT_NE(fresh.destination, Find("/House/StartRoom/frontRoom")->transform().position());
  EXPECT_FALSE(gm().roomOut);
  EXPECT_FALSE(fresh.pushMesage);
  EXPECT_TRUE(fresh.agent->isEnabled());
  for (auto& h : fresh.head) EXPECT_FALSE(h->activeSelf());
  // The head aim follows the new hunter's head.
  EXPECT_EQ(pm().cursorhit->headLook.get(),
            fresh.object().GetComponentInChildren<HeadLookController>(true));
}

TEST_F(CaptureRun, LeavingTheStartRoomThreeTimesCaughtEndsOnTheGiveUpPanel) {
  Object& resume = *Find("/UI/GameOver/Panels/Resume");
  std::string resumeButton;
  for (auto& c : resume.children())
    if (c->GetComponent<Button>()) resumeButton = c->Path();
  ASSERT_FALSE(resumeButton.empty());
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    // Out of the start room into the hall, where the hunter's rounds pass.
    PlayerAt({0, 0, 3.5f});
    bool chased = false;
    ASSERT_TRUE(RunUntil(
        [&] {
          chased |= hunter().state == EnemyState::Chase;
          return gm().fin;
        },
        120))
        << "never caught";
    EXPECT_TRUE(gm().roomOut);
    EXPECT_TRUE(chased) << "seen and chased before the capture";
    ASSERT_TRUE(RunUntil([&] { return PanelShown(0) || PanelShown(1) || PanelShown(2); }, 5));
    EXPECT_EQ(gm().lifecount, 3 - round);
    if (round < 3) {
      EXPECT_TRUE(PanelShown(1));
      Press(resumeButton.c_str());
      Frames(2);
      EXPECT_FALSE(gm().fin);
      EXPECT_EQ(Hunters(), 1);
    }
  }
  // A video is loaded, so the last life offers it; declining gives up.
  EXPECT_TRUE(PanelShown(0));
  Press("/UI/GameOver/Panels/Video/Decline");
  EXPECT_TRUE(PanelShown(2));
  EXPECT_FALSE(PanelShown(0));
  EXPECT_FALSE(PanelShown(1));
  EXPECT_EQ(SaveManager::CONTINUE_COUNT, 2);
}

// The rewarded-video continue through the shipped stage: the offer on the
// last life, the video, three fresh lives and the resume; a network that is
// down at start; a second reward in one run; a reward granted while no
// frame runs; and the copy a later scene brings.
#include <thread>

#include "StageFixture.h"
#include "engine/ads/VideoScreen.h"
#include "engine/ui/Button.h"
#include "game/flow/AdMobReward.h"

using namespace nocta;
using test::StageFixture;

namespace {
struct AdContinue : StageFixture {
  AdMobReward& ads() { return *AdMobReward::instance(); }
  VideoScreen& screen() { return *Find("/AdMobReward/Video")->GetComponent<VideoScreen>(); }
  void Press(const std::string& path) {
    Object* o = Find(path);
    ASSERT_TRUE(o && o->activeInHierarchy()) << path;
    o->GetComponent<Button>()->Press();
  }
  // A capture's game-over screen until its life is counted; with lives
  // left, the resume.
  void LoseLife() {
    gm().fin = true;
    gm().DispFinCanvas();
    Seconds(1.1);
    if (PanelShown(1)) {
      gm().Continue();
      Frames(2);
    }
  }
  void LoseAllLives() {
    for (int i = 0; i < 3; ++i) LoseLife();
  }
  // The offer taken: the video runs its five seconds to the reward.
  void WatchTheVideo() {
    Press("/UI/GameOver/Panels/Video/Watch");
    Frames(1);
    ASSERT_TRUE(screen().screen->isEnabled());
    Seconds(5.05);
  }
};
}  // namespace

TEST_F(AdContinue, OfferVideoFreshLivesAndResumeEndToEnd) {
  Frames(1);
  EXPECT_EQ(network.video.loads(), 1);
  EXPECT_EQ(network.video.adUnitId(), "nocta-local-rewarded-continue");
  EXPECT_EQ(network.video.appId(), "nocta-local-app");
  LoseAllLives();
  ASSERT_TRUE(PanelShown(0)) << "the video offer on the last life";
  EXPECT_FALSE(PanelShown(2));

  Press("/UI/GameOver/Panels/Video/Watch");
  Frames(1);
  EXPECT_TRUE(network.video.isShowing());
  EXPECT_FALSE(ads().AdsLoaded());
  EXPECT_TRUE(screen().screen->isEnabled());
  Object* close = Find("/AdMobReward/Video/Screen/Close");
  Seconds(4.9);
  EXPECT_FALSE(close->activeSelf()) << "no way out before the end";
  EXPECT_EQ(gm().lifecount, 0);
  Seconds(0.15);
  // Granted at the end, handed to the game master in that frame's update.
  EXPECT_TRUE(close->activeSelf());
  EXPECT_EQ(gm().lifecount, 3);
  EXPECT_FALSE(PanelShown(0));
  EXPECT_TRUE(PanelShown(1));
  EXPECT_FALSE(ads().rewardOK);

  // A second video is asked for a second after the reward.
  Seconds(1.05);
  EXPECT_EQ(network.video.loads(), 2);
  EXPECT_TRUE(ads().AdsLoaded());
  Press("/AdMobReward/Video/Screen/Close");
  EXPECT_FALSE(screen().screen->isEnabled());
  Frames(1);
  EXPECT_EQ(network.video.loads(), 2) << "loaded already: the close does not load again";
  Seconds(1.5);  // the icons come back
  for (auto& l : gm().life) EXPECT_TRUE(l->activeSelf());

  Press("/UI/GameOver/Panels/Resume/Continue");
  Frames(2);
  EXPECT_FALSE(gm().fin);
  EXPECT_EQ(SaveManager::CONTINUE_COUNT, 3);
  EXPECT_EQ(Hunters(), 1);

  // Two rewards in one run: the reloaded video is offered at the next
  // last life, and brings three more.
  LoseAllLives();
  ASSERT_TRUE(PanelShown(0));
  WatchTheVideo();
  EXPECT_EQ(gm().lifecount, 3);
  EXPECT_TRUE(PanelShown(1));
}

TEST_F(AdContinue, ClosedBeforeTheEndGrantsNothingAndLoadsAgainAtOnce) {
  Frames(1);
  LoseAllLives();
  Press("/UI/GameOver/Panels/Video/Watch");
  Seconds(2);
  screen().Close();  // no button yet: as a service that ends the video early
  Frames(1);
  EXPECT_FALSE(network.video.isShowing());
  EXPECT_EQ(network.video.loads(), 2);
  EXPECT_TRUE(ads().AdsLoaded());
  Seconds(5);
  EXPECT_EQ(gm().lifecount, 0);
  EXPECT_TRUE(PanelShown(0)) << "the offer stays";
}

// A screen set to count nothing grants at once and offers its close
// button, rather than covering the game with no way out.
TEST_F(AdContinue, AScreenWithNoCountGrantsAtOnce) {
  Frames(1);
  screen().seconds = 0;
  LoseAllLives();
  Press("/UI/GameOver/Panels/Video/Watch");
  Frames(3);
  EXPECT_EQ(gm().lifecount, 3);
  EXPECT_TRUE(Find("/AdMobReward/Video/Screen/Close")->activeSelf());
}

TEST_F(AdContinue, NoNetworkAtStartPollsEachSecondUntilOnline) {
  network.SetOnline(false);
  Frames(1);
  EXPECT_EQ(network.video.loads(), 1);
  EXPECT_FALSE(ads().AdsLoaded());
  Seconds(5);
  EXPECT_EQ(network.video.loads(), 1) << "no load while the network is down";
  // Offline at the last life: the give-up panel, and the video button does
  // nothing.
  LoseAllLives();
  EXPECT_TRUE(PanelShown(2));
  gm().StartAds();
  EXPECT_FALSE(network.video.isShowing());

  network.SetOnline(true);
  double online = Now();
  while (!ads().AdsLoaded() && Now() - online < 2) Frames(1);
  EXPECT_TRUE(ads().AdsLoaded());
  EXPECT_LE(Now() - online, 1.0 + 1.5 / 60) << "found at the next one-second test";
  EXPECT_EQ(network.video.loads(), 2);

  // The next run's last life shows the offer.
  Start(2);
  Frames(1);
  LoseAllLives();
  EXPECT_TRUE(PanelShown(0));
}

TEST_F(AdContinue, LoadFailuresRetryEverySecondWhileOnline) {
  network.video.failLoads = true;
  Frames(1);
  Seconds(3.05);
  EXPECT_EQ(network.video.loads(), 4);
  network.video.failLoads = false;
  Seconds(1);
  EXPECT_TRUE(ads().AdsLoaded());
  EXPECT_EQ(network.video.loads(), 5);
  Seconds(3);
  EXPECT_EQ(network.video.loads(), 5) << "loaded: no more requests";
}

// The service reports from its own thread while the game is away (in the
// background no frame runs; a paused game runs none of the stage): the
// reward is acted on in the first frame the stage runs again.
TEST_F(AdContinue, RewardFromAnotherThreadWhileAwayIsActedOnInTheFirstFrameBack) {
  Frames(1);
  LoseAllLives();
  Press("/UI/GameOver/Panels/Video/Watch");
  Frames(1);
  engine->SetPaused(true);
  std::thread service([&] {
    network.video.GrantReward();
    network.video.CloseVideo();
  });
  service.join();
  Frames(3);
  EXPECT_EQ(gm().lifecount, 0);
  EXPECT_TRUE(PanelShown(0));
  engine->SetPaused(false);
  Frames(1);
  EXPECT_EQ(gm().lifecount, 3);
  EXPECT_TRUE(PanelShown(1));
  EXPECT_FALSE(screen().screen->isEnabled()) << "the screen follows the service's close";
}

TEST_F(AdContinue, ALaterScenesCopyRemovesItselfAndTheFirstKeepsItsVideo) {
  Start(1, "Title");
  Frames(1);
  AdMobReward* first = AdMobReward::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->AdsLoaded());
  EXPECT_EQ(network.video.OnAdRewarded.size(), 1u);
  engine->scenes().LoadNow("Stage1");
  if (Object* intro = engine->world().Find("/Intro")) intro->SetActive(false);
  int copies = 0;
  engine->world().ForEachObject(
      [&](Object& o) { copies += o.GetComponent<AdMobReward>() != nullptr; });
  EXPECT_EQ(copies, 2) << "the copy stays until the end of its first frame";
  Frames(1);
  copies = 0;
  engine->world().ForEachObject([&](Object& o) {
    if (!o.isDestroyed()) copies += o.GetComponent<AdMobReward>() != nullptr;
  });
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(AdMobReward::instance(), first);
  EXPECT_EQ(network.video.loads(), 1) << "the copy never asked for a video";
  EXPECT_EQ(network.video.OnAdRewarded.size(), 1u);
  LoseAllLives();
  ASSERT_TRUE(PanelShown(0));
  WatchTheVideo();
  EXPECT_EQ(gm().lifecount, 3);
}

// Back to the title while the video plays: the reward finds no stage and
// is dropped, not kept to hand fresh lives to the next run's game over.
TEST_F(AdContinue, ARewardWithNoStageIsDropped) {
  Frames(1);
  LoseAllLives();
  Press("/UI/GameOver/Panels/Video/Watch");
  Frames(1);
  engine->scenes().LoadNow("Title");
  Seconds(5.1);
  EXPECT_FALSE(ads().rewardOK);
  EXPECT_TRUE(screen().screen->isEnabled()) << "the video plays on over the title";
  Press("/AdMobReward/Video/Screen/Close");
  engine->scenes().LoadNow("Stage1");
  if (Object* intro = engine->world().Find("/Intro")) intro->SetActive(false);
  Frames(2);
  EXPECT_FALSE(PanelShown(1)) << "no resume panel in the middle of play";
  EXPECT_FALSE(ads().rewardOK);
}

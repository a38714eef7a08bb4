// The title's share, review and other-apps buttons: what reaches the share
// sheet and the system opener, and when; the connection alert offline; the
// texts by system language.
#include "game/services/Shares.h"
#include "engine/core/Locale.h"
#include "engine/ui/Button.h"
#include "tests/flow/StageFixture.h"

using namespace nocta;
using test::StageFixture;

namespace {
// Plays the title stage with a recording opener in place of the system's, presses buttons or calls
// the share actions directly, and steps time to see what goes out. An action taken online waits
// out a pause before the opener is reached, so tests look at the opener's lists only after enough
// seconds have run. Offline the same actions switch one shared alert instead. SetUp starts the
// stage once; a test that needs another release or language sets it and calls Start again, because
// these are taken up at the start.
struct SharesTest : StageFixture {
  void SetUp() override { Start(1, "Title"); }
  Shares& shares() { return *Find("/Shares")->GetComponent<Shares>(); }
  Canvas& alert() { return *shares().networkAlartCanvas; }
  void Press(const std::string& path) { Find(path)->GetComponent<Button>()->Press(); }
  int Clicks() {
    int n = 0;
    for (auto& p : TakePlays("Effects")) n += p.clip == "drop" && p.pitch == 1.1f;
    return n;
  }
};
}  // namespace

TEST_F(SharesTest, OnlineEachButtonGoesOutAfterItsPause) {
  Frames(1);
  struct Case {
    const char* button;
    double pause;
  } cases[] = {{"/UI/Title/Share", 0.8},
               {"/UI/Title/OtherApps", 1.0},
               {"/UI/Title/ReviewWindow/Panel/WriteReview", 1.0}};
  // The third button sits inside this window, so the window is shown by hand before the loop
  // presses it.
  Find("/UI/Title/ReviewWindow")->SetActive(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Drops the sounds recorded so far, so that Clicks counts this press alone.
    TakePlays("Effects");
    // A share and an opened address land in different lists; the sum lets one check serve all
    // three buttons.
    size_t before = network.opener.opened.size() + network.opener.shared.size();
    Press(c.button);
    EXPECT_EQ(Clicks(), 1);
    // Stops just short of the pause, then steps just past it: for Share 0.77 s with nothing out,
    // then 0.82 s with one entry.
    Seconds(c.pause - 0.03);
    EXPECT_EQ(network.opener.opened.size() + network.opener.shared.size(), before);
    Seconds(0.05);
    EXPECT_EQ(network.opener.opened.size() + network.opener.shared.size(), before + 1);
  }
  ASSERT_EQ(network.opener.shared.size(), 1u);
  EXPECT_EQ(network.opener.shared[0].first, "x県x市でリアル脱出ゲーム開催! #ノクタ #Noctar");
  EXPECT_EQ(network.opener.shared[0].second, " https://nocta.example/s");
  ASSERT_EQ(network.opener.opened.size(), 2u);
  // The order follows the table: OtherApps was pressed before WriteReview.
  EXPECT_EQ(network.opener.opened[0], "https://nocta.example/developer/android");
  EXPECT_EQ(network.opener.opened[1], "https://nocta.example/store/android");
  EXPECT_FALSE(alert().isEnabled());
}

// A release swaps every address and the advert's identifiers; the game
// reads them from the release the engine was given, not the built-in ones.
TEST_F(SharesTest, TheButtonsAndTheAdvertFollowTheProvidedRelease) {
  ReleaseSettings r;
  r.adAppId = "release-app";
  r.adUnitId = "release-unit";
  r.androidStoreUrl = "https://release.example/store";
  r.androidDeveloperUrl = "https://release.example/developer";
  r.shareUrl = " https://release.example/s";
  // The fixture holds a pointer to this local, so r must outlive the engine that reads it. SetUp
  // has already started a stage without it, hence the second Start.
  release = &r;
  Start(1, "Title");
  Frames(1);
  for (const char* button : {"/UI/Title/Share", "/UI/Title/OtherApps"}) {
    Press(button);
    // Longer than either pause, 0.8 s or 1.0 s, so each action has gone out before the next press.
    Seconds(1.05);
  }
  Find("/UI/Title/ReviewWindow")->SetActive(true);
  Press("/UI/Title/ReviewWindow/Panel/WriteReview");
  Seconds(1.05);
  ASSERT_EQ(network.opener.shared.size(), 1u);
  EXPECT_EQ(network.opener.shared[0].second, " https://release.example/s");
  EXPECT_EQ(network.opener.opened, (std::vector<std::string>{"https://release.example/developer",
                                                             "https://release.example/store"}));
  EXPECT_EQ(network.video.appId(), "release-app");
  EXPECT_EQ(network.video.adUnitId(), "release-unit");
  engine.reset();  // before the release it was given
}

TEST_F(SharesTest, OfflineEveryActionTogglesTheAlertWithTwoClicks) {
  network.SetOnline(false);
  Frames(1);
  EXPECT_EQ(
      Find("/Shares/Alert/Panel/Message")->GetComponent<Text>()->text(),
      "<color=grey>通信環境やユーザー設定が有効なことを確認してもう一度お試しください</color>");
  TakePlays("Effects");
  // The three actions share one alert and each call flips it, so the expected state depends on the
  // calls before: on, off, on, off, on, and then Close turns it off.
  shares().JumpSharing();
  EXPECT_TRUE(alert().isEnabled());
  EXPECT_EQ(Clicks(), 2) << "the action's click, then the toggle's";
  shares().JumpSharing();
  EXPECT_FALSE(alert().isEnabled()) << "a second press hides it again";
  shares().JumpReview();
  EXPECT_TRUE(alert().isEnabled());
  shares().JumpOtherApp();
  EXPECT_FALSE(alert().isEnabled());
  shares().JumpReview();
  Press("/Shares/Alert/Panel/Close");
  EXPECT_FALSE(alert().isEnabled());
  // Twice the longest pause, so an opening that was merely delayed would have shown up by now.
  Seconds(2);
  EXPECT_TRUE(network.opener.opened.empty());
  EXPECT_TRUE(network.opener.shared.empty());
}

TEST_F(SharesTest, TextsFollowTheSystemLanguage) {
  const std::string english =
      "<color=grey>Please make sure that communication and\nuser settings, and try again</color>";
  struct Case {
    const char* lang;
    const char* share;
    std::string alert;
  } cases[] = {
      {"ja", "x県x市でリアル脱出ゲーム開催! #ノクタ #Noctar",
       "<color=grey>通信環境やユーザー設定が有効なことを確認してもう一度お試しください</color>"},
      {"zh-Hans", "Escape Game - Noctar", "<color=grey>检查通信和用户设置，然后重试</color>"},
      {"ko", "Escape Game - Noctar",
       "<color=grey>통신 및 사용자 설정을 확인하고 다시 시도하십시오</color>"},
      {"ru", "Escape Game - Noctar", english},
      {"en_US", "Escape Game - Noctar", english},
      {"fr", "Escape Game - Noctar", english},
      {"zh_TW", "Escape Game - Noctar", english},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    // Has to be set before Start, since the alert's text is chosen while the stage is created.
    systemLocale = c.lang;
    Start(1, "Title");
    Frames(1);
    EXPECT_EQ(shares().networkAlartMssage, c.alert);
    EXPECT_EQ(shares().networkAlartText->text(), c.alert);
    shares().JumpSharing();
    // Checked without stepping time: the text is settled in the call itself, not after the pause.
    EXPECT_EQ(shares().shtext, c.share);
  }
  // The share text is chosen at each share, the alert only at creation.
  engine->texts().SetSystemLanguage("ja");
  shares().JumpSharing();
  EXPECT_EQ(shares().shtext, "x県x市でリアル脱出ゲーム開催! #ノクタ #Noctar");
  // cases[6] is zh_TW, the last language started, so the alert still has its English text although
  // the share text has turned Japanese.
  EXPECT_EQ(shares().networkAlartText->text(), cases[6].alert);
}

TEST_F(SharesTest, AShareThatOnlyCopiedSaysSo) {
  network.opener.shareAnswer = ShareResult::kCopied;
  Frames(1);
  Object* notice = Find("/UI/Title/ShareNotice");
  shares().JumpSharing();
  // Just past the share's 0.8 s pause, when the opener has given its answer and the notice can
  // appear.
  Seconds(0.85);
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_EQ(notice->GetComponent<Text>()->text(), "シェアする文をコピーしました");
  Seconds(2.5);
  EXPECT_FALSE(notice->activeSelf());
  network.opener.shareAnswer = ShareResult::kShared;
  // The same action with the other answer must leave the notice hidden; the second that follows
  // covers the pause.
  shares().JumpSharing();
  Seconds(1);
  EXPECT_FALSE(notice->activeSelf());
}

// The title's review window leads to the store through the one button that
// opens it.
TEST_F(SharesTest, TheReviewWindowOpensTheStorePage) {
  // Set before the first frame, after which the review window is expected to be showing without
  // being activated by hand.
  SaveManager::CREAR_FLAG = true;
  Frames(1);
  ASSERT_TRUE(Find("/UI/Title/ReviewWindow")->activeInHierarchy());
  Press("/UI/Title/ReviewWindow/Panel/WriteReview");
  Seconds(1.05);
  ASSERT_EQ(network.opener.opened.size(), 1u);
  EXPECT_EQ(network.opener.opened[0], shares().Androidurl());
  // The flag is static and outlives the fixture, so it is put back for the tests that run later.
  SaveManager::CREAR_FLAG = false;
}

#include "StageFixture.h"
#include "engine/core/Locale.h"
#include "engine/core/Settings.h"
#include "engine/ui/Button.h"
#include "game/flow/TitleMaster.h"

using namespace nocta;
using test::StageFixture;

namespace {

const char* kJapanese =
    "遊んでいただきありがとうございます。\nよろしければご意見ご感想お聞かせください";

struct TitleTest : StageFixture {
  void SetUp() override {
    SaveManager::CREAR_FLAG = false;
    Start(1, "Title");
  }
  void TearDown() override { SaveManager::CREAR_FLAG = false; }
  TitleMaster& title() { return *Find("/TitleMaster")->GetComponent<TitleMaster>(); }
  bool WindowShown() { return Find("/UI/Title/ReviewWindow")->activeSelf(); }
  std::string Message() {
    return Find("/UI/Title/ReviewWindow/Panel/Message")->GetComponent<Text>()->text();
  }
};

TEST_F(TitleTest, ReviewWindowSpeaksTheSystemLanguageUnlessATextLanguageIsChosen) {
  struct Case {
    const char* locale;
    const char* setting;  // the pause menu's text language
    const char* run;      // --text-lang
    const char* text;
  };
  const Case cases[] = {
      {"ja", "", "", kJapanese},
      {"ja_JP", "", "", kJapanese},
      {"", "", "", kJapanese},
      {"en_US", "", "", "Please your review"},
      {"zh-Hans", "", "", "Please your review"},
      {"zh_TW", "", "", "Please your review"},
      {"ko", "", "", "Please your review"},
      {"en_US", "ja", "", kJapanese},
      {"ja", "en", "", "Please your review"},
      {"ko", "en", "ja", kJapanese},
      {"ja", "ja", "en", "Please your review"},
  };
  Frames(1);
  for (const Case& c : cases) {
    engine->texts().SetSystemLanguage(c.locale);
    engine->settings().textLanguage = c.setting;
    engine->runState().textLanguage = c.run;
    title().RequestReview();
    EXPECT_TRUE(WindowShown()) << c.locale;
    EXPECT_EQ(Message(), c.text) << c.locale << " " << c.setting << " " << c.run;
    Find("/UI/Title/ReviewWindow/Panel/Close")->GetComponent<Button>()->Press();
    EXPECT_FALSE(WindowShown()) << c.locale;
  }
}

TEST_F(TitleTest, WindowOpensByItselfOnlyAfterAnEnding) {
  for (bool cleared : {false, true}) {
    SaveManager::CREAR_FLAG = cleared;
    Start(1, "Title");
    EXPECT_FALSE(WindowShown());
    Frames(1);
    EXPECT_EQ(WindowShown(), cleared);
    if (cleared) {
      EXPECT_EQ(Message(), kJapanese);
    }
  }
}

TEST_F(TitleTest, SilentMusicStartsAndPlayingMusicCarriesOn) {
  AudioSource& music = Source("Music");
  ASSERT_FALSE(music.isPlaying());
  music.volume = 0.3f;
  Frames(1);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(music.volume, 1.0f);
  // Back to the title with the music still going (from the game-over
  // screen): it is neither restarted nor turned up.
  Seconds(0.5);
  music.volume = 0.6f;
  uint32_t plays = music.playCount();
  engine->scenes().LoadNow("Title");
  Frames(1);
  EXPECT_EQ(&Source("Music"), &music);  // the persistent sound master stayed
  EXPECT_EQ(music.playCount(), plays);
  EXPECT_EQ(music.volume, 0.6f);
}

TEST_F(TitleTest, TitleFigureStrikesItsPose) {
  Frames(1);
  EXPECT_EQ(Find("/TitleFigure")->GetComponent<Animator>()->triggersSince(0),
            (std::vector<std::string>{"isView"}));
}

}  // namespace

#include "StageFixture.h"
#include "engine/core/Locale.h"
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
  void TearDown() override {
    SetSystemLanguage("ja");
    SaveManager::CREAR_FLAG = false;
  }
  TitleMaster& title() { return *Find("/TitleMaster")->GetComponent<TitleMaster>(); }
  bool WindowShown() { return Find("/UI/Title/ReviewWindow")->activeSelf(); }
  std::string Message() {
    return Find("/UI/Title/ReviewWindow/Panel/Message")->GetComponent<Text>()->text();
  }
};

TEST_F(TitleTest, ReviewWindowSpeaksTheSystemLanguage) {
  struct Case {
    const char* locale;
    const char* text;
  };
  const Case cases[] = {
      {"ja", kJapanese},
      {"ja_JP", kJapanese},
      {"", kJapanese},
      {"en_US", "Please your review"},
      {"zh-Hans", "Please your review"},
      {"zh_TW", "Please your review"},
      {"ko", "Please your review"},
  };
  Frames(1);
  for (const Case& c : cases) {
    SetSystemLanguage(c.locale);
    title().RequestReview();
    EXPECT_TRUE(WindowShown()) << c.locale;
    EXPECT_EQ(Message(), c.text) << c.locale;
    Find("/UI/Title/ReviewWindow/Panel/Close")->GetComponent<Button>()->Press();
    EXPECT_FALSE(WindowShown()) << c.locale;
  }
}

TEST(LocaleTest, ChineseIsToldApartByScript) {
  struct Case {
    const char* language;
    const char* country;
    const char* code;
  };
  const Case cases[] = {
      {"zh", "CN", "zh-Hans"}, {"zh", "TW", "zh-Hant"},    {"zh", "HK", "zh-Hant"},
      {"zh", "", "zh-Hans"},   {"zh_Hant", "", "zh-Hant"}, {"ZH-hant-TW", "", "zh-Hant"},
      {"en", "US", "en"},      {"en_US.UTF-8", "", "en"},  {"", "", "ja"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LanguageFromLocale(c.language, c.country), c.code) << c.language << " " << c.country;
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

// The text table: whole texts, texts built around a part made at run time,
// texts of paragraphs; the language chosen for the run over the setting
// over Japanese; broken tables stop the load.
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "engine/core/Codec.h"
#include "engine/core/Locale.h"
#include "engine/core/RunState.h"
#include "engine/core/Settings.h"
#include "engine/core/TextTable.h"

using namespace nocta;

namespace {

struct TextTableTest : ::testing::Test {
  RunState run;
  Settings settings;
  // Has to stay declared after the two members it is built from. The language test edits both
  // later and expects the table to follow, so it must go on reading these objects, not copies.
  TextTable table{run, settings};
  void SetUp() override {
    table.Add("取る", "Take");
    table.Add("足音{}", "Footsteps{}");
    // The leading space belongs to the translation: it separates the words once this part fills
    // the gap of "Footsteps{}".
    table.Add("（左）", " (left)");
    table.Add("あと {} 秒", "{} s left");
    table.Add("数字「{}」は金庫の番号。", "The number \"{}\" opens the safe.");
    table.Add("<color=grey>もう一度</color>", "<color=grey>Again</color>");
  }
};

TEST_F(TextTableTest, EnglishOfWholeTextsPartsAndParagraphs) {
  // "足音（左）" has no entry of its own, so it matches "足音{}" with "（左）" in the gap, and that part
  // becomes " (left)". An empty gap matches as well, giving "Footsteps"; "123" has no entry and
  // goes in unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"取る", "Take"},
      {"足音（左）", "Footsteps (left)"},  // the part is looked up too
      {"足音", "Footsteps"},
      {"あと 3 秒", "3 s left"},
      {"数字「123」は金庫の番号。", "The number \"123\" opens the safe."},
      {"取る\n\n<color=grey>もう一度</color>", "Take\n\n<color=grey>Again</color>"},
      {"取る\n\n知らない", "Take\n\n知らない"},  // a paragraph without one stays
      {"知らない", "知らない"},
      {"取る [E]", "取る [E]"},  // no entry as a whole
      {"12", "12"},
      {"", ""},
  };
  for (auto [ja, en] : cases) EXPECT_EQ(table.English(ja), en) << ja;
}

TEST_F(TextTableTest, TheRunsLanguageWinsOverTheSettingWhichWinsOverJapanese) {
  struct Case {
    const char *setting, *run, *language, *screen;
  };
  table.SetSystemLanguage("ko");
  // With nothing chosen, texts fall back to "ja" but the screen language stays the system's "ko";
  // an explicit "ja" sets both. "fr" counts as no choice.
  const Case cases[] = {
      {"", "", "ja", "ko"},     {"en", "", "en", "en"},   {"ja", "", "ja", "ja"},
      {"en", "ja", "ja", "ja"}, {"ja", "en", "en", "en"}, {"", "en", "en", "en"},
      {"fr", "", "ja", "ko"},
  };
  for (const Case& c : cases) {
    settings.textLanguage = c.setting;
    run.textLanguage = c.run;
    EXPECT_EQ(table.language(), c.language) << c.setting << " " << c.run;
    EXPECT_EQ(table.screenLanguage(), c.screen) << c.setting << " " << c.run;
    EXPECT_EQ(table.Shown("取る"), table.language() == "en" ? "Take" : "取る");
  }
}

TEST_F(TextTableTest, ABrokenTableIsAContentErrorAndAMissingOneIsEmpty) {
  test::TempDir dir;
  // In order: a value that isn't text, two gaps, a gap lost in the translation, a key that is
  // nothing but a gap, an array, and JSON cut short.
  const char* broken[] = {R"({"取る": 1})",
                          R"({"{}と{}": "{} and {}"})",
                          R"({"足音{}": "Steps"})",
                          R"({"{}": "{}"})",
                          R"(["取る"])",
                          R"({"取る": )"};
  for (const char* text : broken) {
    std::string path = dir.str() + "/en.json";
    std::ofstream(path) << text;
    TextTable t{run, settings};
    EXPECT_THROW(t.Load(path), ContentError) << text;
  }
  // A fresh table, since the fixture's already holds six entries and its size couldn't show that
  // nothing was loaded.
  TextTable none{run, settings};
  none.Load(dir.str() + "/none.json");
  EXPECT_EQ(none.size(), 0u);
}

}  // namespace

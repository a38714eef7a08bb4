// The English text mode on the shipped scenes: every text the title, the
// stage and the ending can show has an English version; the pause menu's
// language button switches what every screen shows at once, typing lines
// included, with nothing reloaded; Japanese is untouched by default.
#include <filesystem>
#include <regex>
#include <set>

#include "StageFixture.h"
#include "app/autoplay/Autoplay.h"
#include "engine/audio/Audio.h"
#include "engine/core/Settings.h"
#include "engine/core/TextTable.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/enemy/PushesController.h"
#include "game/flow/Captions.h"
#include "game/flow/Liine.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/StepHint.h"
#include "game/flow/TitleMaster.h"
#include "game/house/Bunny.h"
#include "game/house/Honey.h"
#include "game/house/Shelf.h"

using namespace nocta;
using test::StageFixture;

namespace {

// Kana, kanji and full-width forms: what an English text never holds.
bool Japanese(const std::string& s) {
  static const std::regex kJapanese("[\xE3\xE4-\xE9\xEF]");  // lead bytes of U+3000 ... U+FFFF
  return std::regex_search(s, kJapanese);
}

void TakeStrings(const Json& j, std::set<std::string>& out) {
  if (j.is_string() && Japanese(j.get<std::string>())) out.insert(j.get<std::string>());
  if (j.is_structured())
    for (const Json& v : j) TakeStrings(v, out);
}

template <class T>
T* First(World& w) {
  T* found = nullptr;
  w.ForEachObject([&](Object& o) {
    if (!found) found = o.GetComponent<T>();
  });
  return found;
}

std::vector<Text*> Texts(World& w) {
  std::vector<Text*> all;
  w.ForEachObject([&](Object& o) {
    if (Text* t = o.GetComponent<Text>()) all.push_back(t);
  });
  return all;
}

// A key arrives in the frame's input step, as a keyboard's would.
struct OneKey : Platform {
  std::string next;
  void PollInput(Input& in) override {
    if (next.empty()) return;
    in.PressKey(next);
    in.ReleaseKey(next);
    next.clear();
  }
  void Render() override {}
};

struct EnglishTest : StageFixture {
  TextTable& texts() { return engine->texts(); }
};

TEST_F(EnglishTest, EveryTextOfTheScenesPrefabsAndCodeTablesHasAnEnglishVersion) {
  std::set<std::string> found;
  // Every field of every component as loaded, after a frame of setting up.
  for (const char* scene : {"Title", "Stage1", "Ending"}) {
    Start(1, scene, true);
    Frames(2);
    engine->world().ForEachObject([&](Object& o) {
      for (auto& c : o.components())
        for (const FieldInfo& f : c->type().fields) TakeStrings(f.write(*c), found);
      if (Text* t = o.GetComponent<Text>()) TakeStrings(t->text(), found);
    });
    if (auto* title = First<TitleMaster>(engine->world()))
      TakeStrings(title->requestReviewMassage[0], found);
  }
  // Prefabs spawned later (banners, panels).
  const std::string prefabs = engine->options().assetsDir + "/prefabs";
  for (auto& e : std::filesystem::recursive_directory_iterator(prefabs))
    if (e.path().extension() == ".json")
      TakeStrings(ParseJson(ReadFileText(e.path().string()), e.path().string()), found);
  // The code's own tables, on the stage's components.
  Start(1, "Stage1", true);
  World& w = engine->world();
  auto takeAll = [&](const auto& list) {
    for (const std::string& s : list) TakeStrings(s, found);
  };
  takeAll(First<Liine>(w)->liMasage);
  PushesController& push = *First<PushesController>(w);
  for (const auto* list :
       {&push.gogai, &push.gobackMasage, &push.gameOverMasage, &push.puMasage1, &push.puMasage2,
        &push.puMasage3, &push.puMasage4, &push.chaseMasage, &push.bunnyMasage})
    takeAll(*list);
  Bunny& bunny = *First<Bunny>(w);
  takeAll(bunny.BBMasage);
  takeAll(std::vector{bunny.irai, bunny.negaiha, bunny.Alart, bunny.codeIsSafe});
  takeAll(First<Shelf>(w)->usa_title);
  takeAll(First<Shelf>(w)->usa_synops);
  takeAll(First<Honey>(w)->coment);
  takeAll(gm().gameover);
  StepHint& hint = *First<StepHint>(w);
  for (int s = 0; s <= static_cast<int>(StepHint::Step::kGoOut); ++s) {
    TakeStrings(hint.Nudge(static_cast<StepHint::Step>(s)), found);
    TakeStrings(hint.Plain(static_cast<StepHint::Step>(s)), found);
  }
  for (const char* clip : {"hunterStep", "doorOpen", "doorClose", "buzzer", "chaseDrone"})
    for (float azimuth : {0.0f, 90.0f, -90.0f, 180.0f}) {
      Playback p;
      p.clip = clip;
      p.positional = true;
      p.heard.distance = 3;
      p.heard.azimuth = azimuth;
      p.heard.gain = 1;
      TakeStrings(Captions::Say(p).text, found);
    }
  // The pause menu's switches, both ways.
  PauseMenu& pause = *First<PauseMenu>(w);
  for (int i = 0; i < 2; ++i) {
    pause.ToggleInvertY();
    pause.ToggleHeadphones();
    pause.ToggleCaptions();
    for (Text* t : {pause.invertYLabel.get(), pause.headphonesLabel.get(),
                    pause.captionsLabel.get(), pause.languageLabel.get()})
      TakeStrings(t->text(), found);
    pause.ToggleLanguage();
  }
  pause.ShowHint();
  pause.ShowHint();
  TakeStrings(pause.hintText->text(), found);

  ASSERT_GT(found.size(), 150u);  // the walk found the game's texts
  std::string missing;
  for (const std::string& ja : found)
    if (Japanese(texts().English(ja))) missing += "\n  " + ja;
  EXPECT_EQ(missing, "") << "texts without an English version:";
}

// The bot's hands act in the frame's input step, as the runner puts them.
struct BotPlatform : Platform {
  Autoplay* bot = nullptr;
  Engine* engine = nullptr;
  void PollInput(Input&) override { bot->Frame(engine->time().unscaledDeltaTime); }
  void Render() override {}
};

TEST_F(EnglishTest, APlayThroughInEnglishShowsNoJapanese) {
  engine->runState().textLanguage = "en";
  engine->settings().captions = true;
  Autoplay bot(*engine, 2);
  BotPlatform platform;
  platform.bot = &bot;
  platform.engine = engine.get();
  engine->SetPlatform(&platform);
  std::set<std::string> seen;
  for (int frame = 0; frame < 60 * 3600 && !bot.finished(); ++frame) {
    engine->Frame(1.0f / 60);
    if (frame % 10 == 0)
      for (Text* t : Texts(engine->world()))
        if (t->object().activeInHierarchy() && Japanese(t->shown())) seen.insert(t->shown());
  }
  engine->SetPlatform(nullptr);
  EXPECT_TRUE(bot.escaped());
  EXPECT_EQ(engine->scenes().activeSceneName(), "Ending");
  std::string shown;
  for (const std::string& s : seen) shown += "\n  " + s;
  EXPECT_EQ(shown, "");
}

TEST_F(EnglishTest, TheLanguageButtonSwitchesEveryScreenWithoutAReload) {
  Frames(2);
  // Japanese by default: every text shows just as it is written.
  for (Text* t : Texts(engine->world())) ASSERT_EQ(t->shown(), t->text()) << t->text();
  // A line typing letter by letter, as the rabbit's and the companion's do.
  const std::string lineJa = "ノクタに探知されました。逃げてください",
                    line = "NOCTA has found you. Run";
  Text* bubble = &engine->world().CreateObject("Line")->AddComponent<Text>();
  engine->tweens().TypeText(*bubble, lineJa, 2.0f);
  Seconds(1.0);
  const std::string typedJa = bubble->text();
  ASSERT_FALSE(typedJa.empty());
  ASSERT_NE(typedJa, lineJa);

  PauseMenu& pause = *Find("/Pause")->GetComponent<PauseMenu>();
  pause.Open();
  Text* heading = nullptr;
  for (Text* t : Texts(engine->world()))
    if (t->text() == "ポーズ") heading = t;
  ASSERT_NE(heading, nullptr);
  Button& language = *Find("/Pause/Menu/Language")->GetComponent<Button>();
  language.Press();
  EXPECT_EQ(engine->settings().textLanguage, "en");
  EXPECT_EQ(heading->shown(), "Paused");
  EXPECT_EQ(heading->text(), "ポーズ");
  EXPECT_EQ(pause.languageLabel->shown(), "Language: English");
  // Part of the English line while the Japanese one is part typed.
  const std::string typedEn = bubble->shown();
  EXPECT_FALSE(typedEn.empty());
  EXPECT_LT(typedEn.size(), line.size());
  EXPECT_EQ(line.compare(0, typedEn.size(), typedEn), 0) << typedEn;
  EXPECT_EQ(bubble->text(), typedJa);
  pause.Resume();
  Seconds(1.5);  // the line has typed to its end
  EXPECT_EQ(bubble->shown(), line);
  // The play screen's buttons, put together with their keys once a
  // keyboard is in use.
  OneKey keys;
  engine->SetPlatform(&keys);
  keys.next = "down";
  Frames(2);
  Text* drop = Find("/Player/PlayScreen/Buttons/Drop/Label")->GetComponent<Text>();
  EXPECT_EQ(drop->shown(), "Drop [Q]");

  pause.Open();
  language.Press();
  EXPECT_EQ(engine->settings().textLanguage, "ja");
  EXPECT_EQ(heading->shown(), "ポーズ");
  EXPECT_EQ(bubble->shown(), lineJa);
  pause.Resume();
  Frames(1);
  EXPECT_EQ(drop->shown(), "捨てる [Q]");
  engine->SetPlatform(nullptr);
}

}  // namespace

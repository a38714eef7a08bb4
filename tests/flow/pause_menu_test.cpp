#include <gtest/gtest.h>

#include <filesystem>

#include "StageFixture.h"
#include "TempDir.h"
#include "engine/Engine.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Settings.h"
#include "engine/ui/Button.h"
#include "game/GameTypes.h"
#include "game/flow/Captions.h"
#include "game/flow/PauseMenu.h"

using namespace nocta;
namespace fs = std::filesystem;

namespace {
// Keys arrive in the frame's input step, as a device's would.
struct Keys : Platform {
  std::vector<std::string> next;
  void PollInput(Input& in) override {
    for (auto& k : next) in.PressKey(k);
    for (auto& k : next) in.ReleaseKey(k);
    next.clear();
  }
  void Render() override {}
};

struct PauseMenuTest : ::testing::Test {
  Engine engine;
  Keys keys;
  PauseMenu* pause = nullptr;
  Canvas* curtain = nullptr;  // the scene loader's canvas: shown while it is down
  test::TempDir dir;
  void SetUp() override {
    RegisterGameTypes();
    engine.dataFolder().Set(dir.str());
    engine.SetPlatform(&keys);
    // Assembled first and then brought in, as a scene file is: the fields
    // are set before the components are created.
    World& w = engine.world();
    Object* loader = w.CreateObject("Loader");
    curtain = &loader->AddComponent<Canvas>();
    curtain->SetEnabled(false);
    auto root = w.NewDetached("Pause");
    auto menu = w.NewDetached("Menu");
    auto& canvas = menu->AddComponent<Canvas>();
    pause = &root->AddComponent<PauseMenu>();
    pause->menu = &canvas;
    pause->loadingScene = loader;
    for (auto [name, field] : {std::pair{"Music", &PauseMenu::musicVolume},
                               {"Brightness", &PauseMenu::brightness},
                               {"Look", &PauseMenu::lookSensitivity}}) {
      auto slider = w.NewDetached(name);
      pause->*field = &slider->AddComponent<Slider>();
      World::AttachDetached(*menu, std::move(slider));
    }
    auto label = w.NewDetached("InvertY");
    pause->invertYLabel = &label->AddComponent<Text>();
    World::AttachDetached(*menu, std::move(label));
    World::AttachDetached(*root, std::move(menu));
    w.Adopt(std::move(root), nullptr);
    Frame();
  }
  void Frame() { engine.Frame(1.0f / 60); }
  void Press(const char* key) {
    keys.next.push_back(key);
    Frame();
  }
};
}  // namespace

TEST_F(PauseMenuTest, EscapePausesAndResumesAndSavesSettings) {
  EXPECT_FALSE(pause->menu->isEnabled());
  Press("escape");
  EXPECT_TRUE(pause->isOpen());
  EXPECT_TRUE(engine.paused());
  EXPECT_TRUE(pause->menu->isEnabled());
  double t = engine.time().time;
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(engine.time().time, t);  // the game stands still

  pause->musicVolume->SetValue(0.25f);
  pause->ApplySliders();
  EXPECT_FLOAT_EQ(engine.audio().groupVolume(AudioGroup::kMusic), 0.25f);
  Press("escape");
  EXPECT_FALSE(engine.paused());
  EXPECT_FALSE(pause->menu->isEnabled());
  EXPECT_FLOAT_EQ(Settings::Load(dir / "settings.json").musicVolume, 0.25f);
  Frame();
  EXPECT_GT(engine.time().time, t);
}

// A change made on the open menu is on disk a second after the last
// change, and at quit, without the menu being closed: the window may be
// closed on it.
TEST_F(PauseMenuTest, ChangesAreSavedASecondAfterTheLastOneAndAtQuit) {
  fs::path file = dir / "settings.json";
  Press("escape");
  auto wait = [&](double seconds) {
    double until = engine.time().realTime + seconds - 1e-6;
    while (engine.time().realTime < until) Frame();
  };
  auto drag = [&](float music) {
    pause->musicVolume->SetValue(music);
    pause->ApplySliders();
  };
  drag(0.25f);
  wait(0.5);
  drag(0.3f);  // the drag goes on: the second counts from here
  wait(0.9);
  EXPECT_FALSE(fs::exists(file));
  wait(0.2);
  EXPECT_FLOAT_EQ(Settings::Load(file).musicVolume, 0.3f);
  pause->ToggleInvertY();
  Frame();
  EXPECT_FALSE(Settings::Load(file).invertY);
  pause->SaveChangedSettings();  // the game quits
  EXPECT_TRUE(Settings::Load(file).invertY);
  EXPECT_TRUE(pause->isOpen());
}

TEST_F(PauseMenuTest, PausedFromOutsideShowsTheMenu) {
  engine.SetPaused(true);  // the window lost focus
  Frame();
  EXPECT_TRUE(pause->isOpen());
  EXPECT_TRUE(pause->menu->isEnabled());
}

// The loading curtain covers the menu: while it is down (a scene starting
// or loading) the game does not pause, or the screen would look hung.
TEST_F(PauseMenuTest, NoPauseWhileTheLoadingCurtainIsDown) {
  curtain->SetEnabled(true);
  Press("escape");
  EXPECT_FALSE(engine.paused());
  EXPECT_FALSE(pause->isOpen());
  EXPECT_FALSE(pause->menu->isEnabled());
  pause->Open();  // the pause button
  EXPECT_FALSE(pause->isOpen());
  // Back in front during a load: the curtain's lift and the load go on.
  engine.SetPaused(true);
  Frame();
  EXPECT_FALSE(engine.paused());
  EXPECT_FALSE(pause->isOpen());
  double t = engine.time().time;
  Frame();
  EXPECT_GT(engine.time().time, t);

  curtain->SetEnabled(false);  // lifted
  Press("escape");
  EXPECT_TRUE(engine.paused());
  EXPECT_TRUE(pause->menu->isEnabled());
}

// Opening frees a mouse captured for looking (the menu needs the pointer)
// and shows the settings as they are.
TEST_F(PauseMenuTest, OpeningShowsTheSettingsAndFreesTheMouse) {
  Settings& s = engine.settings();
  s.musicVolume = 0.4f;
  s.brightness = 1.0f;
  s.lookSensitivity = 3.0f;
  s.invertY = true;
  engine.input().pointerCaptured = true;
  Press("escape");
  EXPECT_FALSE(engine.input().pointerCaptured);
  EXPECT_FLOAT_EQ(pause->musicVolume->value(), 0.4f);
  EXPECT_FLOAT_EQ(pause->brightness->value(), 0.5f);
  EXPECT_FLOAT_EQ(pause->lookSensitivity->value(), 1.0f);
  EXPECT_EQ(pause->invertYLabel->text(), "上下反転: オン");
  pause->ToggleInvertY();
  EXPECT_FALSE(s.invertY);
  EXPECT_EQ(pause->invertYLabel->text(), "上下反転: オフ");
}

// Slider positions 0 ... 1 span brightness 0.5 ... 1.5 and look speed
// 0.2 ... 3.
TEST_F(PauseMenuTest, SlidersSpanTheSettingsRanges) {
  struct Case {
    float slider, brightness, look;
  };
  for (Case c : {Case{0, 0.5f, 0.2f}, Case{0.5f, 1.0f, 1.6f}, Case{1, 1.5f, 3.0f}}) {
    pause->brightness->SetValue(c.slider);
    pause->lookSensitivity->SetValue(c.slider);
    pause->ApplySliders();
    EXPECT_FLOAT_EQ(engine.settings().brightness, c.brightness) << c.slider;
    EXPECT_FLOAT_EQ(engine.settings().lookSensitivity, c.look) << c.slider;
  }
}

using PauseInStageTest = test::StageFixture;

TEST_F(PauseInStageTest, BackToTitleResumesAndLoadsTheTitle) {
  PauseMenu& pause = *Find("/Pause")->GetComponent<PauseMenu>();
  Seconds(1.5);  // the curtain is up
  pause.Open();
  ASSERT_TRUE(engine->paused());
  pause.BackToTitle();
  EXPECT_FALSE(engine->paused());
  EXPECT_FALSE(pause.isOpen());
  for (int i = 0; i < 120 && engine->scenes().activeSceneName() != "Title"; ++i) Frames(1);
  EXPECT_EQ(engine->scenes().activeSceneName(), "Title");
}

// The headphone and caption switches of the stage's menu: each button
// flips its setting and its label, and headphones reach the audio.
TEST_F(PauseInStageTest, HeadphoneAndCaptionButtonsFlipTheirSettings) {
  PauseMenu& pause = *Find("/Pause")->GetComponent<PauseMenu>();
  Seconds(1.5);
  pause.Open();
  Text& phones = *Find("/Pause/Menu/Panel/Headphones/Label")->GetComponent<Text>();
  Text& captions = *Find("/Pause/Menu/Panel/Captions/Label")->GetComponent<Text>();
  EXPECT_EQ(phones.text(), "ヘッドホン: オフ");
  EXPECT_EQ(captions.text(), "字幕: オフ");
  Find("/Pause/Menu/Panel/Headphones")->GetComponent<Button>()->Press();
  EXPECT_TRUE(engine->settings().headphones);
  EXPECT_TRUE(engine->audio().headphones());
  EXPECT_EQ(phones.text(), "ヘッドホン: オン");
  EXPECT_FALSE(engine->settings().captions);
  Find("/Pause/Menu/Panel/Captions")->GetComponent<Button>()->Press();
  EXPECT_TRUE(engine->settings().captions);
  EXPECT_EQ(captions.text(), "字幕: オン");
  EXPECT_TRUE(Find("/UI/Captions")->GetComponent<Captions>()->showing());
}

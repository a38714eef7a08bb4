#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "engine/Engine.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Settings.h"
#include "game/GameTypes.h"
#include "game/flow/PauseMenu.h"

using namespace nocta;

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
    Settings::current() = Settings{};
    SetDataFolder(dir.str());
    engine.SetPlatform(&keys);
    // Assembled first and then brought in, as a scene file is: the fields
    // are set before the components are created.
    World& w = engine.world();
    Object* loader = w.CreateObject("Loader");
    curtain = &loader->AddComponent<Canvas>();
    curtain->SetEnabled(false);
    auto root = w.NewDetached("Pause");
    auto menu = w.NewDetached("Menu");
    auto slider = w.NewDetached("Music");
    auto& music = slider->AddComponent<Slider>();
    auto& canvas = menu->AddComponent<Canvas>();
    pause = &root->AddComponent<PauseMenu>();
    pause->menu = &canvas;
    pause->musicVolume = &music;
    pause->loadingScene = loader;
    World::AttachDetached(*menu, std::move(slider));
    World::AttachDetached(*root, std::move(menu));
    w.Adopt(std::move(root), nullptr);
    Frame();
  }
  void TearDown() override {
    SetDataFolder("");
    Settings::current() = Settings{};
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

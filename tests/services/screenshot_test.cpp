#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/Engine.h"
#include "engine/core/DataFolder.h"
#include "engine/core/ScreenGrab.h"
#include "game/services/ScreenShot.h"

using namespace nocta;

namespace {

namespace fs = std::filesystem;

// Stands in for the window: presses the keys planned for each frame (in
// the order given, so a modifier listed first is held when the next key
// goes down) and, in its render step, answers the picture requests with a
// picture of the frame's number. Saved pictures are written as small files,
// so the folder fills as it would.
class FakeScreen : public Platform, public ScreenGrab {
 public:
  explicit FakeScreen(Engine& e) : engine_(e) {}
  std::map<uint64_t, std::vector<std::string>> keys;  // frame -> keys going down
  std::vector<std::pair<std::string, int>> saved;     // path, frame drawn
  bool writable = true;

  void PollInput(Input& input) override {
    for (auto& k : held_) input.ReleaseKey(k);
    held_ = keys[engine_.time().frame];
    for (auto& k : held_) input.PressKey(k);
  }
  void Render() override {
    auto waiting = std::move(waiting_);
    waiting_.clear();
    ScreenImage image{1, 1, {static_cast<uint8_t>(engine_.time().frame), 0, 0, 255}};
    for (auto& done : waiting) done(image);
  }
  void Grab(std::function<void(const ScreenImage&)> done) override {
    waiting_.push_back(std::move(done));
  }
  bool SavePng(const std::string& path, const ScreenImage& image) override {
    if (!writable) return false;
    saved.emplace_back(path, image.rgba[0]);
    std::ofstream(path) << "png";
    return true;
  }

 private:
  Engine& engine_;
  std::vector<std::string> held_;
  std::vector<std::function<void(const ScreenImage&)>> waiting_;
};

struct ScreenShotTest : ::testing::Test {
  Engine engine;
  FakeScreen screen{engine};
  test::TempDir dir;
  std::string folder = dir.str();
  ScreenShot* shot = nullptr;

  void SetUp() override {
    engine.dataFolder().Set(folder + "/");
    engine.SetPlatform(&screen);
    engine.world().services().Provide<ScreenGrab>(&screen);
    shot = &engine.world().CreateObject("ScreenShot")->AddComponent<ScreenShot>();
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
  std::string File(int n) { return folder + "/screenshot_" + std::to_string(n) + ".png"; }
};

// Frame 1: Return and Shift+F12 together; 2 and 3: the sequence, with F12
// alone in 3; 4: Shift+F12 again, off.
TEST_F(ScreenShotTest, SinglePicturesAndSequenceShareOneRunningNumber) {
  screen.keys[1] = {"return", "left shift", "f12"};
  screen.keys[3] = {"f12"};
  screen.keys[4] = {"right shift", "f12"};
  RunFrames(6);
  using Saved = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(screen.saved,
            (Saved{{File(0), 1}, {File(1), 1}, {File(2), 2}, {File(3), 3}, {File(4), 3}}));
  EXPECT_EQ(shot->index, 5);
  EXPECT_FALSE(shot->sequence);
}

// On a desktop keyboard A walks and Alt+Enter switches to full screen:
// neither takes a picture or starts the sequence.
TEST_F(ScreenShotTest, KeysOfADesktopKeyboard) {
  struct Case {
    std::vector<std::string> keys;
    int pictures;
    bool sequence;
  };
  const Case cases[] = {
      {{"a"}, 0, false},
      {{"left alt", "return"}, 0, false},
      {{"right alt", "return"}, 0, false},
      {{"return"}, 1, false},
      {{"f12"}, 1, false},
      {{"left shift", "return"}, 1, false},
      {{"left shift", "f12"}, 1, true},  // its first picture is of this frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.back() + " after " + c.keys.front());
    shot->sequence = false;
    screen.saved.clear();
    screen.keys[engine.time().frame + 1] = c.keys;
    RunFrames(1);
    EXPECT_EQ(screen.saved.size(), static_cast<size_t>(c.pictures));
    EXPECT_EQ(shot->sequence, c.sequence);
  }
}

// A new component (a new scene, a new run) numbers its pictures on after
// the highest already in the folder, never over an earlier one.
TEST_F(ScreenShotTest, ANewComponentGoesOnAfterTheLastPicture) {
  screen.keys[1] = {"return"};
  RunFrames(2);
  engine.world().DestroyImmediate(&shot->object());
  shot = &engine.world().CreateObject("ScreenShot")->AddComponent<ScreenShot>();
  EXPECT_EQ(shot->index, 1);
  screen.keys[3] = {"return"};
  RunFrames(2);
  ASSERT_EQ(screen.saved.size(), 2u);
  EXPECT_EQ(screen.saved[1].first, File(1));
}

TEST_F(ScreenShotTest, NextFreeIndexReadsOnlyPictureNames) {
  struct Case {
    std::vector<std::string> files;
    int next;
  };
  const Case cases[] = {
      {{}, 0},
      {{"screenshot_0.png", "screenshot_1.png", "screenshot_2.png"}, 3},
      {{"screenshot_7.png", "screenshot_3.png", "settings.json"}, 8},  // after the highest
      // Not pictures of ours, or numbers that leave no room for a next.
      {{"screenshot_x.png", "shot_9.png", "Screenshot_12.png", "screenshot_4.jpg",
        "screenshot_5.png.bak", "screenshot_-3.png", "screenshot_.png", "screenshot_6a.png",
        "screenshot_99999999999.png", "screenshot_2147483647.png"},
       0},
  };
  for (const Case& c : cases) {
    test::TempDir d;
    for (const auto& f : c.files) std::ofstream(d / f) << "x";
    EXPECT_EQ(ScreenShot::NextFreeIndex(d.str()), c.next) << ::testing::PrintToString(c.files);
  }
  EXPECT_EQ(ScreenShot::NextFreeIndex(folder + "/no-such-folder"), 0);
}

// The numbers end before INT_MAX: the last picture keeps its name, and
// after it none is taken, by either way, instead of wrapping to negative
// names.
TEST_F(ScreenShotTest, TheLastNumberIsTheOneBeforeIntMax) {
  shot->index = INT_MAX - 1;
  screen.keys[1] = {"return"};
  screen.keys[2] = {"return", "left shift", "f12"};
  RunFrames(4);
  ASSERT_EQ(screen.saved.size(), 1u);
  EXPECT_EQ(screen.saved[0].first, File(INT_MAX - 1));
  EXPECT_EQ(shot->index, INT_MAX);
  EXPECT_EQ(ScreenShot::NextFreeIndex(folder), INT_MAX);
}

// Headless there is no screen, and a write may fail: no file either way,
// but every picture asked for uses up its number.
TEST_F(ScreenShotTest, NumbersAreUsedUpWhenNothingIsWritten) {
  struct Case {
    bool grab;
    bool writable;
    std::string folder;
  };
  const Case cases[] = {{false, true, folder}, {true, false, folder}, {true, true, ""}};
  for (const Case& c : cases) {
    engine.world().services().Provide<ScreenGrab>(c.grab ? &screen : nullptr);
    screen.writable = c.writable;
    engine.dataFolder().Set(c.folder);
    shot->index = 0;
    shot->sequence = false;
    uint64_t f = engine.time().frame;
    screen.keys[f + 1] = {"return", "left shift", "f12"};
    screen.keys[f + 2] = {"left shift", "f12"};
    RunFrames(3);
    EXPECT_TRUE(screen.saved.empty()) << c.grab << c.writable << c.folder;
    EXPECT_EQ(shot->index, 2) << c.grab << c.writable << c.folder;
  }
}

}  // namespace

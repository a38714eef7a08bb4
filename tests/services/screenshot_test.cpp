#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/DataFolder.h"
#include "engine/core/ScreenGrab.h"
#include "game/services/ScreenShot.h"

using namespace nocta;

namespace {

namespace fs = std::filesystem;

// Stands in for the window: presses the keys planned for each frame and,
// in its render step, answers the picture requests with a picture of the
// frame's number.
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
  // One folder per test process: CTest runs the tests side by side.
  std::string folder = (fs::temp_directory_path() /
                        ("nocta-shots-" + std::to_string(::getpid()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                           .string();
  ScreenShot* shot = nullptr;

  void SetUp() override {
    SetDataFolder(folder + "/");
    engine.SetPlatform(&screen);
    ScreenGrab::Install(&screen);
    shot = &engine.world().CreateObject("ScreenShot")->AddComponent<ScreenShot>();
  }
  void TearDown() override {
    ScreenGrab::Install(nullptr);
    SetDataFolder("");
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
  std::string File(int n) { return folder + "/screenshot_" + std::to_string(n) + ".png"; }
};

// Frame 1: Return and A together; 2 and 3: the sequence; 4: A again, off.
TEST_F(ScreenShotTest, ReturnAndSequenceShareOneRunningNumber) {
  screen.keys[1] = {"return", "a"};
  screen.keys[3] = {"return"};
  screen.keys[4] = {"a"};
  RunFrames(6);
  using Saved = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(screen.saved,
            (Saved{{File(0), 1}, {File(1), 1}, {File(2), 2}, {File(3), 3}, {File(4), 3}}));
  EXPECT_EQ(shot->index, 5);
  EXPECT_FALSE(shot->sequence);
}

TEST_F(ScreenShotTest, EachComponentCountsFromZero) {
  screen.keys[1] = {"return"};
  RunFrames(2);
  engine.world().DestroyImmediate(&shot->object());
  shot = &engine.world().CreateObject("ScreenShot")->AddComponent<ScreenShot>();
  screen.keys[3] = {"return"};
  RunFrames(2);
  ASSERT_EQ(screen.saved.size(), 2u);
  EXPECT_EQ(screen.saved[1].first, File(0));  // over the earlier picture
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
    ScreenGrab::Install(c.grab ? &screen : nullptr);
    screen.writable = c.writable;
    SetDataFolder(c.folder);
    shot->index = 0;
    shot->sequence = false;
    uint64_t f = engine.time().frame;
    screen.keys[f + 1] = {"return", "a"};
    screen.keys[f + 2] = {"a"};
    RunFrames(3);
    EXPECT_TRUE(screen.saved.empty()) << c.grab << c.writable << c.folder;
    EXPECT_EQ(shot->index, 2) << c.grab << c.writable << c.folder;
  }
}

}  // namespace

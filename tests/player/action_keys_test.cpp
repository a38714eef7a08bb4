// Keyboard and controller presses on the play screen's action buttons.
#include "game/player/ActionKeys.h"
#include "tests/player/PlayerFixture.h"

using namespace nocta;
using namespace nocta::test;

namespace {
// Keys go down in the frame's input step, as a device's would.
struct KeyPlatform : Platform {
  std::vector<std::string> press, release;
  std::vector<Pointer> touches;
  void PollInput(Input& in) override {
    for (auto& k : press) in.PressKey(k);
    for (auto& k : release) in.ReleaseKey(k);
    for (auto& t : touches) in.mutablePointers().push_back(t);
    press.clear();
    release.clear();
    touches.clear();
  }
  void Render() override {}
};

struct Keys : PlayerFixture {
  KeyPlatform keys;
  void SetUp() override {
    PlayerFixture::SetUp();
    engine->SetPlatform(&keys);
  }
  void TearDown() override { engine->SetPlatform(nullptr); }
  // Taps a key for one frame.
  void Tap(const std::string& key) {
    keys.press.push_back(key);
    Steps(1);
    keys.release.push_back(key);
    Steps(1);
  }
  ActionKeys& actions() { return *player->Find("PlayScreen")->GetComponent<ActionKeys>(); }
  std::string Label(int slot) {
    return pm->btnG[slot]->Find("Label")->GetComponent<Text>()->text();
  }
  // The first line of the controls banner: the way to walk and look.
  std::string Controls() {
    std::string t = actions().controls->text();
    return t.substr(0, t.find('\n'));
  }
};
}  // namespace

TEST_F(Keys, KeysPressTheShownButtons) {
  Object* cup = Item("Cup", 1.0f, 5, "カップ");
  Steps(2);
  ASSERT_TRUE(Slot(4));
  EXPECT_EQ(actions().primarySlot(), 4);
  Tap("e");
  EXPECT_EQ(cup->parent(), items().rhand.get()) << "E takes what is in focus";
  Tap("q");
  EXPECT_NE(cup->parent(), items().rhand.get()) << "Q drops it";
  EXPECT_FALSE(Slot(2));
  Tap("c");
  EXPECT_TRUE(pm->crouch);
  Tap("pad y");
  EXPECT_FALSE(pm->crouch) << "the same key stands up again";
  // A hidden button is not pressed: nothing carried, nothing dropped.
  Played();
  Tap("q");
  EXPECT_EQ(Drops(Played()), 0);
  // The hint button.
  Tap("h");
  Steps(1);
  EXPECT_TRUE(pm->suggestionG->activeSelf());
  // Halted by a capture, the keys do nothing.
  gm().fin = true;
  Tap("c");
  EXPECT_FALSE(pm->crouch);
}

TEST_F(Keys, UseKeyAndPrimaryOnADoor) {
  Thing("Door", 1.0f, "Door", 0, "", 17);
  Steps(2);
  ASSERT_TRUE(Slot(5));
  ASSERT_TRUE(Slot(6));
  EXPECT_EQ(actions().primarySlot(), 6) << "open/close before use";
  pm->gimicID = 77;
  Tap("f");
  EXPECT_EQ(FocusName(), "本No.1が必要") << "F uses the carried item";
}

TEST_F(Keys, LabelsShowTheKeysWhileAKeyboardIsUsed) {
  Item("Cup", 1.0f, 5, "カップ");
  Steps(2);
  EXPECT_EQ(Label(4), "取る");
  EXPECT_EQ(actions().device(), ActionKeys::Device::kTouch);
  const std::string touchControls = "左のスティックで歩き、画面の右側をドラッグして見回せます。";
  EXPECT_EQ(Controls(), touchControls);
  Tap("w");
  EXPECT_EQ(actions().device(), ActionKeys::Device::kKeyboard);
  EXPECT_EQ(Label(4), "取る [E]");
  EXPECT_EQ(Label(0), "しゃがむ [C]");
  // The controls banner names the keys and the mouse, not a stick that is
  // not on screen.
  EXPECT_EQ(Controls(), "WASDで歩き、マウスの右ボタンを押したまま動かして見回せます。");
  Tap("pad a");
  EXPECT_EQ(Label(0), "しゃがむ (Y)");
  EXPECT_EQ(Controls(), "左スティックで移動、右スティックで視点操作。");
  // A touch takes the keys off again.
  Pointer touch;
  touch.id = 1;
  touch.down = touch.held = true;
  touch.position = {10, 10};
  keys.touches.push_back(touch);
  Steps(1);
  EXPECT_EQ(actions().device(), ActionKeys::Device::kTouch);
  EXPECT_EQ(Label(0), "しゃがむ");
  EXPECT_EQ(Controls(), touchControls);
}

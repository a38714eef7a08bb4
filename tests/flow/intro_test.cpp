#include "Fingers.h"
#include "StageFixture.h"
#include "engine/ui/Mask.h"
#include "game/enemy/PushesController.h"
#include "game/flow/Liine.h"

using namespace nocta;
using test::StageFixture;

namespace {

struct IntroTest : StageFixture {
  test::Fingers fingers;
  void SetUp() override {
    Start(1, "Stage1", true);
    engine->SetPlatform(&fingers);
    Frames(70);  // the loading curtain takes every touch for its first second
    TakePlays("Effects");
  }
  Liine& intro() { return *Find("/Intro")->GetComponent<Liine>(); }
  bool Shown(int i) { return intro().liineMasegeBoard[i]->activeSelf(); }
  std::string BubbleText(int i) {
    return intro().liineMasegeBoard[i]->child(0)->child(0)->GetComponent<Text>()->text();
  }
  int ShownCount() {
    int n = 0;
    for (int i = 0; i < Liine::kMessages; ++i) n += Shown(i);
    return n;
  }
  // Anywhere on the chat screen away from its panel.
  void TapScreen() { fingers.Tap(*engine, Vec2{60, 60}); }
  std::string News() { return PushesController::instance()->pushtext; }
  int Chimes() {
    int n = 0;
    for (auto& p : TakePlays("Effects")) n += p.clip == "pushenotifi";
    return n;
  }
  int Clicks() {
    int n = 0;
    for (auto& p : TakePlays("Effects")) n += p.clip == "drop" && std::fabs(p.pitch - 1.1f) < 1e-6;
    return n;
  }
};

// The panel comes first and holds back taps on the chat; its button shows
// the first bubble without a click; then one bubble per tap in order, each
// with its text and a click; the tap after the eighteenth closes the screen
// with a click, the window shrinking to nothing over 0.3 s, when the first
// news item arrives on the phone.
TEST_F(IntroTest, TapsShowTheBubblesInOrderThenClose) {
  ASSERT_EQ(intro().liineMasegeBoard.size(), 18u);
  for (int i = 0; i < Liine::kMessages; ++i) EXPECT_EQ(BubbleText(i), intro().liMasage[i]) << i;
  EXPECT_EQ(BubbleText(0), "大好評のリアル脱出ゲーム今月も開催！");
  EXPECT_EQ(BubbleText(17), "- Dariduzizuzadar -");
  EXPECT_EQ(ShownCount(), 0);

  TapScreen();
  EXPECT_EQ(intro().mesanum, 0);
  fingers.Tap(*engine, *Find("/Intro/YesPanel/Panel/Open"));
  EXPECT_FALSE(Find("/Intro/YesPanel")->activeSelf());
  EXPECT_TRUE(Shown(0));
  EXPECT_EQ(intro().mesanum, 1);
  EXPECT_EQ(Clicks(), 0);

  for (int i = 1; i < Liine::kMessages; ++i) {
    TapScreen();
    EXPECT_EQ(intro().mesanum, i + 1);
    EXPECT_EQ(ShownCount(), i + 1);
    EXPECT_TRUE(Shown(i)) << i;
    EXPECT_EQ(Clicks(), 1) << i;
  }
  Transform& window = Find("/Intro/Window")->transform();
  TapScreen();  // the closing tap, released a frame after the press
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(intro().mesanum, 18);
  EXPECT_TRUE(Find("/Intro/Window/Chat/Viewport")->GetComponent<Mask>()->isEnabled());
  EXPECT_EQ(window.localScale().x, 1);  // shrinking from the next frame on
  Frames(1);
  EXPECT_LT(window.localScale().x, 1);
  EXPECT_GT(window.localScale().x, 0);
  Seconds(0.3 - 2.5 / 60);
  EXPECT_TRUE(Find("/Intro")->activeSelf());
  EXPECT_EQ(News(), "");
  Seconds(2.0 / 60);
  EXPECT_FALSE(Find("/Intro")->activeSelf());
  EXPECT_EQ(window.localScale(), Vec3{});
  EXPECT_EQ(News(), PushesController::instance()->gogai[0]);
}

// Taps during the shrink each start another closing; only one bulletin
// arrives.
TEST_F(IntroTest, TapsWhileClosingBringOneBulletin) {
  intro().mesanum = Liine::kMessages;
  intro().DispNextMesage();
  Frames(6);
  intro().DispNextMesage();
  Frames(6);
  intro().DispNextMesage();
  TakePlays("Effects");
  Seconds(0.5);
  EXPECT_FALSE(Find("/Intro")->activeSelf());
  EXPECT_EQ(Chimes(), 1);
}

// Closing at once leaves the rest of the bubbles unshown; taps during the
// shrink start no second closing that outlives the screen.
TEST_F(IntroTest, ClosingAtOnceShowsNoMoreBubbles) {
  intro().YesBtn();
  intro().DispNextMesage();
  intro()._GameStart();
  Frames(3);
  intro().DispNextMesage();
  EXPECT_EQ(intro().mesanum, 3);
  Seconds(0.3);
  EXPECT_FALSE(Find("/Intro")->activeSelf());
  EXPECT_EQ(ShownCount(), 3);
  // With all shown, the panel's button has no bubble left to show.
  intro().mesanum = 18;
  intro().YesBtn();
  EXPECT_EQ(intro().mesanum, 18);
}

// While the chat is up it takes the touches meant for the sticks; once it
// is closed they reach them.
TEST_F(IntroTest, SticksWaitUntilTheChatIsClosed) {
  Vec3 knob = Find("/UI/Controls/MoveStick/Knob")->transform().position();
  auto pushStick = [&] {
    fingers.Down(1, {knob.x, knob.y + 50});
    Frames(1);
    float v = engine->input().axes().Get("Vertical");
    fingers.Up(1);
    Frames(1);
    return v;
  };
  EXPECT_EQ(pushStick(), 0);
  intro()._GameStart();
  Seconds(0.35);
  EXPECT_FLOAT_EQ(pushStick(), 0.5f);
}

// The keyboard and a controller's A reach the chat as a tap does: E opens
// the panel, Space, pad A and E show the next bubbles with their clicks,
// and after the last one close the screen. Behind it a held W walks
// nobody and the pad's stick turns no view; once it is closed they do.
TEST_F(IntroTest, KeysAdvanceTheChatWhilePlayWaitsBehindIt) {
  Input& in = engine->input();
  Transform& player = Find("/Player")->transform();
  Vec3 start = player.position();
  auto moved = [&] {
    Vec3 d = player.position() - start;
    return std::hypot(d.x, d.z);
  };
  fingers.Hold("w");
  in.axes().Set("pad rightx", 1);
  fingers.Key("e");
  Frames(1);
  EXPECT_FALSE(Find("/Intro/YesPanel")->activeSelf());
  EXPECT_EQ(intro().mesanum, 1);
  for (const char* key : {"space", "pad a", "e"}) {
    fingers.Key(key);
    Frames(1);
  }
  EXPECT_EQ(intro().mesanum, 4);
  EXPECT_EQ(Clicks(), 3);
  Frames(30);
  EXPECT_EQ(in.axes().Get("Vertical"), 0);
  EXPECT_EQ(in.axes().Get("LookX"), 0);
  EXPECT_LT(moved(), 0.01f);

  intro().mesanum = Liine::kMessages;
  fingers.Key("space");
  Frames(1);
  Seconds(0.35);
  EXPECT_FALSE(Find("/Intro")->activeSelf());
  Frames(30);
  EXPECT_EQ(in.axes().Get("Vertical"), 1);
  EXPECT_GT(in.axes().Get("LookX"), 0);
  EXPECT_GT(moved(), 0.2f);
}

}  // namespace

// The stage's screens at the sizes players have: every label inside the
// screen and inside its own rectangle, measured with the font it is drawn
// with; the intro's bubbles as big as their lines; the controls that show
// only while they are in use.
#include <memory>
#include <string>
#include <vector>

#include "Fingers.h"
#include "StageFixture.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/enemy/PushesController.h"
#include "game/flow/Liine.h"
#include "game/flow/PauseMenu.h"
#include "game/player/PlayerManager.h"

using namespace nocta;
using test::StageFixture;

namespace {

const Font* SystemFont() {
  static std::unique_ptr<Font> font = [] {
    try {
      return Font::LoadSystemJapanese();
    } catch (const FontError&) {
      return std::unique_ptr<Font>();
    }
  }();
  return font.get();
}

const Vec2 kScreens[] = {{1280, 720}, {1024, 768}, {720, 1280}, {800, 600}};

std::string Name(const Vec2& s) {
  return std::to_string(static_cast<int>(s.x)) + "x" + std::to_string(static_cast<int>(s.y));
}

bool Inside(const UiRect& r, const UiRect& in) {
  constexpr float kEps = 0.5f;
  return r.x >= in.x - kEps && r.y >= in.y - kEps && r.right() <= in.right() + kEps &&
         r.top() <= in.top() + kEps;
}

bool Overlap(const UiRect& a, const UiRect& b) {
  UiRect both = a.Intersect(b);
  return both.w > 0.5f && both.h > 0.5f;
}

// What a player sees of the live canvases: every drawn element, with the
// masks it is inside of.
struct Seen : UiVisitor {
  struct Element {
    Object* object;
    UiElement e;
    bool masked;
  };
  std::vector<Element> all;
  int masks = 0;
  bool Enter(const UiElement& e) override {
    all.push_back({e.object, e, masks > 0});
    if (e.mask) ++masks;
    return true;
  }
  void Leave(const UiElement& e) override {
    if (e.mask) --masks;
  }
};

struct PlayScreenTest : StageFixture {
  test::Fingers fingers;
  void SetUp() override {
    if (!SystemFont()) GTEST_SKIP() << "no Japanese system font";
    font = SystemFont();
    Start(1, "Stage1", true);
    engine->SetPlatform(&fingers);
  }
  UiSystem& ui() { return engine->ui(); }
  void Resize(Vec2 screen) {
    ui().SetScreenSize(screen);
    Frames(2);
  }
  Seen Look() {
    Seen seen;
    for (Canvas* c : ui().canvases()) UiLayout::Walk(*c, ui().screen(), &seen);
    return seen;
  }
  // Past the loading curtain, which takes every touch for its first second.
  void CloseIntro() {
    Find("/Intro")->GetComponent<Liine>()->_GameStart();
    Seconds(1.2);
  }
  // Every text drawn unmasked lies inside the screen, and inside its own
  // rectangle: a button's label on one line (unless it breaks itself), any
  // other text in its rectangle's height at its width. Masked content (the
  // chat's list, the phone's banners) scrolls under its mask, which must be
  // inside the screen itself.
  void ExpectLabelsFit(const std::string& state) {
    UiRect screen{0, 0, ui().screenSize().x, ui().screenSize().y};
    int texts = 0;
    for (const Seen::Element& s : Look().all) {
      const UiElement& e = s.e;
      const std::string where = state + " " + s.object->Path();
      if (e.mask) {
        EXPECT_TRUE(Inside(e.screen, screen)) << where;
      }
      const Text* t = e.text;
      if (!t || t->text().empty() || t->color.a <= 0) continue;
      ++texts;
      if (!s.masked) {
        EXPECT_TRUE(Inside(e.screen, screen)) << where;
      }
      float ppu = e.frame.scale.y;
      float w = e.screen.w / ppu, h = e.screen.h / ppu;
      const Object* parent = s.object->parent();
      bool label =
          parent && parent->GetComponent<Button>() && t->text().find('\n') == std::string::npos;
      Vec2 size = ui().MeasureText(*t, label ? 0 : w, ppu);
      EXPECT_LE(size.x, w + 0.5f) << where << " \"" << t->text() << "\"";
      EXPECT_LE(size.y, h + 0.5f) << where << " \"" << t->text() << "\"";
    }
    EXPECT_GT(texts, 0) << state;
  }
  UiRect Rect(const std::string& path) { return ui().ScreenRect(*Find(path)); }
};

// Each screen of the stage at each size: the intro chat, the play screen on
// touch (the stick's pad on screen) and on a keyboard (every action button
// shown, with its key or its controller button, and the idle banner up),
// the pause menu and the
// game-over screen.
TEST_F(PlayScreenTest, EveryLabelLiesInsideTheScreen) {
  Seconds(1.2);  // the loading curtain
  Liine& intro = *Find("/Intro")->GetComponent<Liine>();
  for (auto& b : intro.liineMasegeBoard) b->SetActive(true);
  for (Vec2 size : kScreens) {
    SCOPED_TRACE(Name(size));
    Resize(size);
    ExpectLabelsFit("intro");
  }
  CloseIntro();
  PlayerManager& pm = *PlayerManager::instance();
  for (Vec2 size : kScreens) {
    SCOPED_TRACE(Name(size));
    Resize(size);
    UiRect screen{0, 0, size.x, size.y};
    EXPECT_TRUE(Inside(Rect("/UI/Controls/MoveStick"), screen)) << "the stick's pad";
    ExpectLabelsFit("touch");

    fingers.Key("w");
    for (auto& b : pm.btnG) b->SetActive(true);
    pm.suggestionG->SetActive(true);
    Frames(1);
    ExpectLabelsFit("keyboard");
    // A controller's button names are longer than the keys'.
    fingers.Key("pad b");  // drops nothing: nothing is carried
    Frames(1);
    for (auto& b : pm.btnG) b->SetActive(true);
    pm.suggestionG->SetActive(true);
    Frames(1);
    ExpectLabelsFit("pad");
    // The idle banner keeps off the middle of the view and off every other
    // element of the play screen (the phone, the buttons, the labels).
    UiRect banner = Rect("/Player/PlayScreen/Hint");
    UiRect middle{size.x * 0.25f, size.y * 0.25f, size.x * 0.5f, size.y * 0.5f};
    EXPECT_FALSE(Overlap(banner, middle));
    for (const char* other :
         {"/UI/Phone/Body", "/UI/Hud/PauseButton", "/Player/PlayScreen/HintButton",
          "/Player/PlayScreen/Carried", "/Player/PlayScreen/FocusName"})
      EXPECT_FALSE(Overlap(banner, Rect(other))) << other;
    for (auto& b : pm.btnG) EXPECT_FALSE(Overlap(banner, Rect(b->Path()))) << b->name();
    for (auto& b : pm.btnG) b->SetActive(false);
    pm.suggestionG->SetActive(false);

    // The pause menu with every slider at its ends: the knob stays clear of
    // the number beside the slider.
    Find("/Pause")->GetComponent<PauseMenu>()->Open();
    Frames(1);
    ExpectLabelsFit("pause");
    for (const char* row : {"MasterRow/Master", "MusicRow/Music", "EffectsRow/Effects",
                            "BrightnessRow/Brightness", "LookRow/Look"}) {
      std::string path = std::string("/Pause/Menu/Panel/") + row;
      Find(path)->GetComponent<Slider>()->SetValue(1);
      ui().LayOut();
      EXPECT_LE(Rect(path + "/HandleSlideArea/Handle").right(), Rect(path).right() + 0.5f) << path;
    }
    Find("/Pause")->GetComponent<PauseMenu>()->Resume();
    Frames(1);
  }
  gm().fin = true;
  gm().DispFinCanvas();
  Seconds(3);
  for (Vec2 size : kScreens) {
    SCOPED_TRACE(Name(size));
    Resize(size);
    ExpectLabelsFit("game over");
  }
}

// Each bubble of the intro is at least as wide and tall as its text at the
// size it is drawn at, and the bubbles stand in a column without
// overlapping, at every screen size (the sizes change the font's pixels).
TEST_F(PlayScreenTest, ChatBubblesHoldTheirLines) {
  Liine& intro = *Find("/Intro")->GetComponent<Liine>();
  for (auto& b : intro.liineMasegeBoard) b->SetActive(true);
  for (Vec2 size : kScreens) {
    SCOPED_TRACE(Name(size));
    Resize(size);
    float ppu = ui().canvasScale();
    UiRect above;
    for (size_t i = 0; i < intro.liineMasegeBoard.size(); ++i) {
      Object& bubble = *intro.liineMasegeBoard[i];
      Object& label = *bubble.child(0)->child(0);
      UiRect text = ui().ScreenRect(label);
      Vec2 lines = ui().MeasureText(*label.GetComponent<Text>(), text.w / ppu, ppu);
      EXPECT_GE(text.w / ppu + 0.01f, lines.x) << i;
      EXPECT_GE(text.h / ppu + 0.01f, lines.y) << i;
      // Unwrapped where the row has room: one line.
      EXPECT_EQ(lines.y, ui().MeasureText(*label.GetComponent<Text>(), 0, ppu).y) << i;
      UiRect balloon = ui().ScreenRect(*bubble.child(0));
      if (i > 0) {
        EXPECT_LE(balloon.top(), above.y + 0.5f) << i;
      }
      above = balloon;
    }
  }
}

// A message longer than the row wraps inside its bubble, which grows to its
// lines and moves the bubbles below it down by as much.
TEST_F(PlayScreenTest, ALongMessageGrowsItsBubbleAndMovesTheRest) {
  Liine& intro = *Find("/Intro")->GetComponent<Liine>();
  for (auto& b : intro.liineMasegeBoard) b->SetActive(true);
  Frames(1);
  Object& balloonObject = *intro.liineMasegeBoard[1]->child(0);
  Object& next = *intro.liineMasegeBoard[2]->child(0);
  const float oneLine = ui().ScreenRect(balloonObject).h;
  const float nextTop = ui().ScreenRect(next).top();
  Text& text = *balloonObject.child(0)->GetComponent<Text>();
  std::string longer;
  for (int i = 0; i < 12; ++i) longer += "脱出ゲーム";
  text.SetText(longer);
  Resize({1000, 700});  // a new scale: the bubbles are sized again
  Resize({1280, 720});

  UiRect balloon = ui().ScreenRect(balloonObject);
  UiRect inside = ui().ScreenRect(*balloonObject.child(0));
  Vec2 lines = ui().MeasureText(text, inside.w);
  EXPECT_GT(lines.y, 1.5f * ui().MeasureText("脱", text.fontSize, 0).y) << "wraps";
  EXPECT_GE(inside.h + 0.01f, lines.y);
  EXPECT_LE(balloon.right(), ui().ScreenRect(*intro.liineMasegeBoard[1]).right() + 0.5f);
  EXPECT_GT(balloon.h, oneLine);
  EXPECT_NEAR(ui().ScreenRect(next).top(), nextTop - (balloon.h - oneLine), 0.01f);
}

// The stick's pad is on screen while touch is in use: a key hides it (drawn
// see-through), and the first touch on its place walks and brings it back.
// The phone is on screen while it holds a banner: the intro's news brings
// it, dismissing the banner takes it away, the next notice brings it back.
TEST_F(PlayScreenTest, PadAndPhoneShowOnlyWhileInUse) {
  CloseIntro();
  Object& pad = *Find("/UI/Controls/MoveStick");
  Image& ring = *pad.GetComponent<Image>();
  Image& knob = *pad.child(0)->GetComponent<Image>();
  const Color ringColor = ring.color, knobColor = knob.color;
  ASSERT_GT(ringColor.a, 0);
  Object& phone = *Find("/UI/Phone/Body");
  EXPECT_TRUE(phone.activeInHierarchy()) << "the first news";

  fingers.Key("w");
  Frames(2);
  EXPECT_EQ(ring.color.a, 0);
  EXPECT_EQ(knob.color.a, 0);
  UiRect r = ui().ScreenRect(pad);
  fingers.Down(1, {r.center().x, r.center().y + 50});
  Frames(2);
  EXPECT_FLOAT_EQ(engine->input().axes().Get("Vertical"), 0.5f) << "the touch walks";
  EXPECT_EQ(ring.color, ringColor);
  EXPECT_EQ(knob.color, knobColor);
  fingers.Up(1);
  Frames(1);

  PushesController& pc = *PushesController::instance();
  pc.DestroyPush();
  Frames(1);
  EXPECT_FALSE(phone.activeInHierarchy());
  pc.GobackMasage();
  EXPECT_TRUE(phone.activeInHierarchy()) << "up as the banner arrives";
  Seconds(0.6);  // the banner's slide to its place
  EXPECT_TRUE(phone.activeInHierarchy());
  ASSERT_EQ(pc.spawner->children().size(), 1u);
  EXPECT_TRUE(Inside(ui().ScreenRect(*pc.spawner->child(0)), ui().ScreenRect(phone)));
}

// The life icons left after a capture stand centred under the title: two
// either side of the middle, then the last one in it; a resume after a
// video puts all three back in their places.
TEST_F(PlayScreenTest, LifeIconsLeftStandCentred) {
  CloseIntro();
  auto centreX = [&](int i) { return ui().ScreenRect(*gm().life[i]).center().x; };
  const float middle = ui().ScreenRect(*Find("/UI/GameOver/Lives")).center().x;
  const float spacing = centreX(1) - centreX(0);
  gm().DispFinCanvas();
  Seconds(2);
  ASSERT_EQ(gm().lifecount, 2);
  EXPECT_FALSE(gm().life[2]->activeSelf());
  EXPECT_NEAR(centreX(0), middle - spacing / 2, 0.01f);
  EXPECT_NEAR(centreX(1), middle + spacing / 2, 0.01f);
  gm().Continue();
  Seconds(3);
  gm().DispFinCanvas();
  Seconds(2);
  ASSERT_EQ(gm().lifecount, 1);
  EXPECT_NEAR(centreX(0), middle, 0.01f);
  gm().DispContinueG();
  Seconds(2);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(centreX(i), middle + (i - 1) * spacing, 0.01f) << i;
}

}  // namespace

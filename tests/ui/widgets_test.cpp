// Slider, input field and scroll view driven by pointers and typing.
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace nocta::test {
namespace {

struct SliderTest : UiFixture {
  Object* canvas = NewCanvas("Options");
  // A 400x40 bar at the centre: x 440 ... 840 on the reference screen.
  Object* bar = NewElement(canvas, "Volume", {400, 40});
  Slider& slider = bar->AddComponent<Slider>();
  Object* background = Stretched(bar, "Background", true);
  Object* fill = Stretched(Stretched(bar, "Fill Area", false), "Fill", true);
  Object* handle = NewPanel(Stretched(bar, "Handle Area", false), "Handle", {20, 40});
  UiProbe& listener = engine.world().CreateObject("Listener")->AddComponent<UiProbe>();

  SliderTest() {
    handle->GetComponent<RectTransform>()->anchorMin.y = 0;
    handle->GetComponent<RectTransform>()->anchorMax.y = 1;
    handle->GetComponent<RectTransform>()->size.y = 0;
    slider.onValueChanged.push_back({&listener.object(), "Clicked", {}});
  }
  // A child filling its parent, with or without an image.
  Object* Stretched(Object* parent, const char* name, bool image) {
    Object* o = NewElement(parent, name, {0, 0});
    o->GetComponent<RectTransform>()->anchorMin = {0, 0};
    o->GetComponent<RectTransform>()->anchorMax = {1, 1};
    if (image) o->AddComponent<Image>();
    return o;
  }
};

TEST_F(SliderTest, DraggingSetsTheValueAndMovesFillAndHandle) {
  Down(1, {540, 360});  // on the background, a quarter along
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
  EXPECT_EQ(listener.clicks, 1);
  struct Case {
    float x, value;
  };
  // Past either end the value stays at the end; the finger may leave the
  // bar vertically and the slider keeps following.
  for (Case c : {Case{740, 0.75f}, Case{1200, 1}, Case{300, 0}, Case{640, 0.5f}}) {
    Move(1, {c.x, 600});
    EXPECT_FLOAT_EQ(slider.value(), c.value) << c.x;
    UiRect f = ui.ScreenRect(*fill);
    EXPECT_FLOAT_EQ(f.x, 440) << c.x;
    EXPECT_FLOAT_EQ(f.w, 400 * c.value) << c.x;
    EXPECT_FLOAT_EQ(Center(handle).x, 440 + 400 * c.value) << c.x;
  }
  Up(1, {640, 600});
  EXPECT_EQ(listener.clicks, 5);

  // A press on the handle moves the value to the finger too; no change, no call.
  Down(1, Center(handle));
  Up(1, Center(handle));
  EXPECT_EQ(listener.clicks, 5);
  slider.interactable = false;
  Tap({800, 360});
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
  slider.SetValue(7);
  EXPECT_FLOAT_EQ(slider.value(), 1);
  EXPECT_EQ(listener.clicks, 6);
}

struct FieldTest : UiFixture {
  Object* canvas = NewCanvas("Safe");
  Object* box = NewPanel(canvas, "Input", {300, 60});
  InputField& field = box->AddComponent<InputField>();
  Text& shown = engine.world().CreateObject("Text", box)->AddComponent<Text>();
  UiProbe& listener = engine.world().CreateObject("Listener")->AddComponent<UiProbe>();

  FieldTest() { field.onEndEdit.push_back({&listener.object(), "Clicked", {}}); }
  void Type(std::string text) { QueueTyping(std::move(text)), Frame(); }
  void Key(std::string key) { QueueKey(std::move(key)), Frame(); }
};

TEST_F(FieldTest, ATapFocusesTypingEditsAndReturnEnds) {
  // A press that slides off the field before the release does not focus.
  Down(1, {640, 360});
  Up(1, {640, 600});
  EXPECT_FALSE(field.isFocused());
  Type("12");
  EXPECT_EQ(field.text(), "");

  Tap({640, 360});
  EXPECT_TRUE(field.isFocused());
  EXPECT_TRUE(engine.input().textInputWanted);
  Type("あい");
  Type("う");
  EXPECT_EQ(field.text(), "あいう");
  Key("backspace");
  EXPECT_EQ(field.text(), "あい") << "a whole character goes, not a byte";
  // What the input method composes shows after the text, with the caret.
  platform.next.push_back([](Input& in) { in.SetComposition("か"); });
  Frame();
  EXPECT_EQ(shown.text(), "あいか|");
  EXPECT_EQ(field.text(), "あい");
  Key("backspace");
  EXPECT_EQ(field.text(), "あい") << "the input method deletes while it composes";
  platform.next.push_back([](Input& in) {
    in.SetComposition("");
    in.AddTypedText("家");
  });
  Frame();
  EXPECT_EQ(field.text(), "あい家");

  Key("return");
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(listener.clicks, 1);
  EXPECT_EQ(shown.text(), "あい家");
  Frame();
  EXPECT_FALSE(engine.input().textInputWanted);
}

TEST_F(FieldTest, LimitsApplyToTypingAndAPressElsewhereEndsTheEdit) {
  field.characterLimit = 4;
  field.digitsOnly = true;
  Tap({640, 360});
  Type("1a2");
  Type("3\t45");  // past the limit
  EXPECT_EQ(field.text(), "1234");

  Tap({100, 100});  // on nothing
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(listener.clicks, 1);
  Type("9");
  EXPECT_EQ(field.text(), "1234");

  // Losing the field (its panel closes) drops the focus without the calls.
  Tap({640, 360});
  box->SetActive(false);
  Frame();
  EXPECT_EQ(ui.focusedField(), nullptr);
  EXPECT_FALSE(engine.input().textInputWanted);
  EXPECT_EQ(listener.clicks, 1);
}

// While the field has the focus, the keys that type or edit text are its
// own: nobody else sees them down, or held until they are let go; other
// keys pass.
TEST_F(FieldTest, TheFocusedFieldTakesTheKeysItUses) {
  Input& in = engine.input();
  Tap({640, 360});
  platform.next.push_back([](Input& i) {
    i.PressKey("w");
    i.PressKey("f12");
    i.AddTypedText("w");
  });
  Frame();
  EXPECT_EQ(field.text(), "w");
  EXPECT_FALSE(in.KeyDown("w"));
  EXPECT_FALSE(in.KeyHeld("w"));
  EXPECT_TRUE(in.KeyDown("f12"));
  Key("return");
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(listener.clicks, 1);
  EXPECT_FALSE(in.KeyDown("return"));
  EXPECT_FALSE(in.KeyHeld("w")) << "the field's until let go";
  platform.next.push_back([](Input& i) { i.ReleaseKey("w"); });
  Frame();
  Key("w");
  EXPECT_TRUE(in.KeyDown("w"));
  Key("return");
  EXPECT_TRUE(in.KeyDown("return")) << "no field has the focus";
}

struct ScrollTest : UiFixture {
  Object* canvas = NewCanvas("Diary");
  // A 200x200 view at the centre (x 540 ... 740, y 260 ... 460).
  Object* view = NewPanel(canvas, "View", {200, 200});
  ScrollView& scroll = view->AddComponent<ScrollView>();
  // Content 400 wide and 600 high, its top-left at the view's top-left.
  Object* content = NewElement(view, "Content", {400, 600}, {}, {0, 1}, {0, 1});

  ScrollTest() {
    NewPanel(content, "Page", {400, 600});  // catches the drags, passes them up
    scroll.content = content;
  }
  Vec2 TopLeft() {
    UiRect r = ui.ScreenRect(*content);
    return {r.x, r.top()};
  }
};

TEST_F(ScrollTest, DraggingMovesTheContentWithinTheView) {
  Down(1, {640, 360});
  struct Case {
    Vec2 to, topLeft;
  };
  // Up and left reveal the rest; past the far edges the content stops;
  // back past the start it stops at the view's top-left.
  for (Case c : {Case{{600, 460}, {500, 560}}, Case{{200, 1400}, {340, 860}},
                 Case{{900, 900}, {540, 460}}}) {
    Move(1, c.to);
    EXPECT_EQ(TopLeft(), c.topLeft) << c.to.x << "," << c.to.y;
  }
  Up(1, {900, 900});

  scroll.horizontal = false;
  Down(1, {640, 360});
  Move(1, {600, 400});
  EXPECT_EQ(TopLeft(), Vec2(540, 500));

  // Content smaller than the view sits at its top-left.
  content->GetComponent<RectTransform>()->size = {100, 100};
  scroll.horizontal = true;
  scroll.Clamp();
  EXPECT_EQ(TopLeft(), Vec2(540, 460));
}

}  // namespace
}  // namespace nocta::test

// The user interface's drawing, recorded by a painter that keeps the calls.
#ifdef NOCTA_RENDER_TESTS
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// Counts this binary's allocations, for the steady-state check below.
namespace {
size_t allocations = 0;
}
void* operator new(size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Every form is replaced, so whatever form allocates, the matching one
// frees with the same allocator.
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(n ? n : 1);
}
void* operator new[](size_t n) { return operator new(n); }
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace nocta;

namespace {

// Writes each call as one line: "fill 10,20 30x40 r5 #ff0000ff".
class RecordingPainter : public Painter {
 public:
  explicit RecordingPainter(Vec2 size) : size_(size) {}
  Vec2 size() const override { return size_; }
  void FillRect(const Rect& r, Color c, float radius) override {
    calls.push_back("fill " + At(r) + " r" + Num(radius) + " " + Hex(c));
  }
  void StrokeRect(const Rect& r, Color c, float thickness, float radius) override {
    calls.push_back("stroke " + At(r) + " w" + Num(thickness) + " r" + Num(radius) + " " + Hex(c));
  }
  void DrawImage(const Rect&, RenderTexture&, Color) override { calls.push_back("image"); }
  void PushClip(const Rect& r) override { calls.push_back("clip " + At(r)); }
  void PopClip() override { calls.push_back("unclip"); }
  void DrawText(const Rect& r, std::string_view s, const TextStyle& t) override {
    calls.push_back("text " + At(r) + " \"" + std::string(s) + "\" " + Num(t.size) + "px a" +
                    std::to_string(static_cast<int>(t.valign) * 3 + static_cast<int>(t.align)) +
                    (t.wrap ? " wrap" : "") + (t.rich ? " rich" : "") + " " + Hex(t.color));
  }
  Vec2 MeasureText(std::string_view, const TextStyle&, float) override { return {}; }

  std::vector<std::string> calls;

 private:
  static std::string Num(float v) { return std::to_string(static_cast<int>(std::lround(v))); }
  static std::string At(const Rect& r) {
    return Num(r.x) + "," + Num(r.y) + " " + Num(r.w) + "x" + Num(r.h);
  }
  static std::string Hex(Color c) {
    char b[16];
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(v * 255)); };
    std::snprintf(b, sizeof b, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return b;
  }
  Vec2 size_;
};

// Counts calls without keeping anything, so it allocates nothing itself.
class CountingPainter : public Painter {
 public:
  Vec2 size() const override { return {1280, 720}; }
  void FillRect(const Rect&, Color, float) override { ++calls; }
  void StrokeRect(const Rect&, Color, float, float) override { ++calls; }
  void DrawImage(const Rect&, RenderTexture&, Color) override { ++calls; }
  void PushClip(const Rect&) override { ++calls; }
  void PopClip() override { ++calls; }
  void DrawText(const Rect&, std::string_view, const TextStyle&) override { ++calls; }
  Vec2 MeasureText(std::string_view, const TextStyle&, float) override { return {}; }
  int calls = 0;
};

struct UiDrawing : ::testing::Test {
  Engine engine;
  UiRenderer drawing{engine.ui()};

  Object* NewCanvas(const char* name, int sortOrder) {
    Object* o = engine.world().CreateObject(name);
    o->AddComponent<Canvas>().sortOrder = sortOrder;
    return o;
  }
  Object* NewElement(Object* parent, const char* name, Vec2 size, Vec2 at = {}) {
    Object* o = engine.world().CreateObject(name, parent);
    auto& r = o->AddComponent<RectTransform>();
    r.size = size;
    r.SetAnchoredPosition(at);
    return o;
  }
  Image& NewImage(Object* parent, const char* name, Vec2 size, Color c, Vec2 at = {}) {
    Image& i = NewElement(parent, name, size, at)->AddComponent<Image>();
    i.color = c;
    return i;
  }
  std::vector<std::string> Draw(Vec2 screen = {1280, 720}) {
    RecordingPainter p(screen);
    drawing.Draw(p);
    return p.calls;
  }
  using Calls = std::vector<std::string>;
};

TEST_F(UiDrawing, CanvasesBySortOrderThenElementsInHierarchyOrder) {
  Object* top = NewCanvas("Top", 5);
  Object* bottom = NewCanvas("Bottom", 1);
  Image& panel = NewImage(top, "Panel", {200, 100}, {1, 0, 0, 1});
  panel.cornerRadius = 10;
  panel.outline = 2;
  panel.outlineColor = {1, 1, 1, 0.5f};
  Text& label = panel.object().AddComponent<Text>();
  label.SetText("はい");
  label.fontSize = 30;
  label.alignment = 5;  // middle right
  label.wrap = false;
  NewImage(&panel.object(), "Dot", {10, 10}, {0, 1, 0, 1});
  NewImage(top, "Later sibling", {10, 10}, {0, 0, 1, 1}, {0, -200});
  NewImage(bottom, "Shade", {1280, 720}, {0, 0, 0, 0.5f});

  // On a screen twice the reference size, units are two pixels.
  EXPECT_EQ(Draw({2560, 1440}),
            (Calls{"fill 0,0 2560x1440 r0 #00000080", "fill 1080,620 400x200 r20 #ff0000ff",
                   "stroke 1080,620 400x200 w4 r20 #ffffff80",
                   "text 1080,620 400x200 \"はい\" 60px a5 rich #ffffffff",
                   "fill 1270,710 20x20 r0 #00ff00ff", "fill 1270,310 20x20 r0 #0000ffff"}));
}

TEST_F(UiDrawing, WhatIsHiddenDrawsNothing) {
  Object* canvas = NewCanvas("Hud", 0);
  NewImage(canvas, "Shown", {10, 10}, {1, 1, 1, 1});
  Image& group = NewImage(canvas, "Group", {100, 100}, {1, 1, 1, 1});
  NewImage(&group.object(), "Inside", {10, 10}, {1, 1, 1, 1});
  NewImage(canvas, "Clear", {10, 10}, {1, 1, 1, 0});
  NewImage(canvas, "Off", {10, 10}, {1, 1, 1, 1}).SetEnabled(false);
  NewImage(canvas, "Gone", {10, 10}, {1, 1, 1, 1}).object().SetActive(false);
  canvas->AddComponent<Text>();  // no text: nothing to draw
  // A zero scale hides the element and its children (the floating stick
  // at rest).
  group.transform().SetLocalScale({0, 0, 0});
  EXPECT_EQ(Draw(), (Calls{"fill 635,355 10x10 r0 #ffffffff"}));
  group.transform().SetLocalScale({1, 1, 1});
  EXPECT_EQ(Draw().size(), 3u);
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_TRUE(Draw().empty());
}

TEST_F(UiDrawing, MasksClipTheirChildrenAndButtonsLookPressed) {
  Object* canvas = NewCanvas("Diary", 0);
  Image& view = NewImage(canvas, "View", {200, 100}, {1, 1, 1, 1});
  Mask& mask = view.object().AddComponent<Mask>();
  NewImage(&view.object(), "Page", {100, 100}, {1, 0, 0, 1});
  // Wholly outside the mask: not sent to the painter at all.
  NewImage(&view.object(), "Far", {10, 10}, {0, 0, 1, 1}, {500, 0});
  NewImage(canvas, "After", {10, 10}, {0, 1, 0, 1});
  EXPECT_EQ(Draw(), (Calls{"fill 540,310 200x100 r0 #ffffffff", "clip 540,310 200x100",
                           "fill 590,310 100x100 r0 #ff0000ff", "unclip",
                           "fill 635,355 10x10 r0 #00ff00ff"}));
  mask.SetEnabled(false);
  Calls calls = Draw();
  EXPECT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[2], "fill 1135,355 10x10 r0 #0000ffff");

  Button& button = view.object().AddComponent<Button>();
  button.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  button.PointerDown({});
  EXPECT_EQ(Draw().front(), "fill 540,310 200x100 r0 #808080ff");
  button.PointerUp({});
  EXPECT_EQ(Draw().front(), "fill 540,310 200x100 r0 #ffffffff");
}

// Under a resting mouse a button looks halfway to pressed, whether the
// mouse is on the button or on a part of it that hands it its presses; not
// while the mouse is held (the press decides), captured for looking, or
// gone, nor on a button that cannot be pressed.
TEST_F(UiDrawing, ButtonsLookHoveredUnderARestingMouse) {
  Object* canvas = NewCanvas("Menu", 0);
  Image& image = NewImage(canvas, "Resume", {200, 100}, {1, 1, 1, 1});
  Button& button = image.object().AddComponent<Button>();
  button.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  NewImage(&image.object(), "Icon", {20, 20}, {0, 0, 0, 0});  // catches touches too
  NewImage(canvas, "Elsewhere", {10, 10}, {0, 0, 0, 0}, {400, 0});
  Input& input = engine.input();
  auto look = [&](std::optional<Vec2> mouse) {
    input.hoverPoint = mouse;
    engine.ui().Update(input);
    return Draw().front();
  };
  const std::string normal = "fill 540,310 200x100 r0 #ffffffff";
  const std::string hovered = "fill 540,310 200x100 r0 #bfbfbfff";
  EXPECT_EQ(look(Vec2{560, 320}), hovered);
  EXPECT_EQ(look(Vec2{640, 360}), hovered) << "on the icon";
  EXPECT_EQ(look(Vec2{1040, 360}), normal) << "on another element";
  EXPECT_EQ(look(std::nullopt), normal) << "off the window";
  input.pointerCaptured = true;
  EXPECT_EQ(look(Vec2{560, 320}), normal) << "captured for looking";
  input.pointerCaptured = false;
  button.interactable = false;
  EXPECT_EQ(look(Vec2{560, 320}), normal) << "not interactable";
  button.interactable = true;
  // Held down elsewhere and dragged over: no hover.
  Pointer mouse;
  mouse.id = 0;
  mouse.position = {1040, 360};
  mouse.held = true;
  input.mutablePointers().push_back(mouse);
  EXPECT_EQ(look(Vec2{560, 320}), normal) << "mouse held";
  input.mutablePointers().clear();
  button.PointerDown({});
  EXPECT_EQ(look(Vec2{560, 320}), "fill 540,310 200x100 r0 #808080ff") << "pressed wins";
}

// A slider the player can move shows its value beside its right end, in
// the range it stands for; a progress bar shows none.
TEST_F(UiDrawing, MovableSlidersShowTheirValueBesideThem) {
  Object* canvas = NewCanvas("Menu", 0);
  Object* volume = NewElement(canvas, "Volume", {400, 24});
  Slider& v = volume->AddComponent<Slider>();
  v.SetValue(0.8f);
  Object* bright = NewElement(canvas, "Brightness", {400, 24}, {0, -100});
  Slider& b = bright->AddComponent<Slider>();
  b.valueMin = 0.5f;
  b.valueMax = 1.5f;
  b.valueDecimals = 1;
  b.SetValue(0.25f);
  Object* bar = NewElement(canvas, "Loading", {400, 24}, {0, -200});
  Slider& progress = bar->AddComponent<Slider>();
  progress.interactable = false;
  progress.SetValue(0.5f);
  // On a screen twice the reference size the box and the type scale too.
  EXPECT_EQ(Draw({2560, 1440}), (Calls{"text 1708,696 180x48 \"80\" 52px a3 #ffffffe6",
                                       "text 1708,496 180x48 \"0.8\" 52px a3 #ffffffe6"}));
  b.showValue = false;
  EXPECT_EQ(Draw().size(), 1u);
}

TEST_F(UiDrawing, SceneShowsThroughByTheFullScreenPanelsAlone) {
  EXPECT_FLOAT_EQ(drawing.SceneShowing({2400, 1080}), 1);  // no interface
  Object* canvas = NewCanvas("Canvas", 0);
  auto stretched = [&](const char* name, Color c, Object* parent) -> Image& {
    Image& i = NewImage(parent, name, {}, c);
    auto* r = i.object().GetComponent<RectTransform>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    return i;
  };
  Image& shade = stretched("Shade", {0, 0, 0, 0.8f}, canvas);
  stretched("Over it", {0, 0, 0, 0.9f}, &shade.object());
  // Neither a reference-sized panel on a wider screen, nor a small one, nor
  // one with rounded corners, nor a hidden one covers the whole screen.
  NewImage(canvas, "Reference size", {1280, 720}, {0, 0, 0, 1});
  NewImage(canvas, "Message", {600, 280}, {1, 1, 1, 1});
  stretched("Rounded", {0, 0, 0, 1}, canvas).cornerRadius = 4;
  stretched("Hidden", {0, 0, 0, 1}, canvas).object().SetActive(false);
  EXPECT_NEAR(drawing.SceneShowing({2400, 1080}), 0.2f * 0.1f, 1e-6f);
  EXPECT_NEAR(drawing.SceneShowing({1280, 720}), 0.0f, 1e-6f);  // now the reference one does
  shade.object().SetActive(false);
  EXPECT_FLOAT_EQ(drawing.SceneShowing({2400, 1080}), 1);
}

TEST_F(UiDrawing, SteadyFramesAllocateNothing) {
  // A play screen's worth: thirty labels on panels, a mask, two canvases.
  for (int c = 0; c < 2; ++c) {
    Object* canvas = NewCanvas(c ? "Hud" : "Controls", c);
    Image& group = NewImage(canvas, "Group", {1000, 600}, {0, 0, 0, 0.3f});
    group.object().AddComponent<Mask>();
    for (int i = 0; i < 15; ++i) {
      Image& panel = NewImage(&group.object(), "Panel", {120, 40}, {0.2f, 0.2f, 0.2f, 1},
                              {-400.0f + 60 * i, 20.0f * i - 150});
      panel.outline = 1;
      panel.object().AddComponent<Text>().SetText("ラベル " + std::to_string(i));
    }
  }
  CountingPainter p;
  drawing.Draw(p);  // warm-up: lists reach their size
  int perFrame = p.calls;
  size_t before = allocations;
  for (int frame = 0; frame < 10; ++frame) drawing.Draw(p);
  EXPECT_EQ(allocations, before);
  EXPECT_EQ(p.calls, perFrame * 11);
  EXPECT_EQ(perFrame, 2 * (1 + 2 + 15 * 3));
}

}  // namespace

#endif  // NOCTA_RENDER_TESTS

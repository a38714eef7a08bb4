// The layout: canvases map 1280x720 reference units onto the screen,
// elements keep their anchored offsets when the screen changes, and world
// positions of elements are screen pixels.
#include "engine/ui/UiLayout.h"

#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace nocta::test {
namespace {

struct Layout : UiFixture {
  void Resize(Vec2 screen) {
    ui.SetScreenSize(screen);
    ui.LayOut();
  }
};

void ExpectRect(const UiRect& r, UiRect want, const std::string& what) {
  EXPECT_NEAR(r.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(r.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(r.w, want.w, 1e-3f) << what;
  EXPECT_NEAR(r.h, want.h, 1e-3f) << what;
}

TEST_F(Layout, AnchoredElementsFollowTheScreenThroughResizes) {
  Object* canvas = NewCanvas("Hud");
  // Bottom-left corner, pivot at its own bottom-left.
  Object* corner = NewElement(canvas, "Corner", {200, 100}, {10, 20}, {0, 0}, {0, 0});
  // Top-right, pivot at its centre.
  Object* badge = NewElement(canvas, "Badge", {80, 40}, {-50, -30}, {1, 1});
  // Stretched over the whole canvas, 20 units in from every edge.
  Object* panel = NewElement(canvas, "Panel", {-40, -40});
  panel->GetComponent<RectTransform>()->anchorMin = {0, 0};
  panel->GetComponent<RectTransform>()->anchorMax = {1, 1};
  // Inside the stretched panel, anchored to its right edge's middle.
  Object* tab = NewElement(panel, "Tab", {30, 60}, {-15, 0}, {1, 0.5f});

  struct Case {
    Vec2 screen;
    float scale;  // pixels per unit
  };
  // The reference screen, twice as dense, a wide phone (height limits)
  // and a 4:3 tablet (width limits), then back: the offsets are kept.
  for (Case c : {Case{{1280, 720}, 1}, Case{{2560, 1440}, 2}, Case{{2400, 1080}, 1.5f},
                 Case{{1024, 768}, 0.8f}, Case{{1280, 720}, 1}}) {
    Resize(c.screen);
    std::string at = std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y));
    float s = c.scale, w = c.screen.x, h = c.screen.y;
    EXPECT_FLOAT_EQ(ui.canvasScale(), s) << at;
    ExpectRect(ui.ScreenRect(*corner), {10 * s, 20 * s, 200 * s, 100 * s}, at + " corner");
    ExpectRect(ui.ScreenRect(*badge), {w - 90 * s, h - 50 * s, 80 * s, 40 * s}, at + " badge");
    ExpectRect(ui.ScreenRect(*panel), {20 * s, 20 * s, w - 40 * s, h - 40 * s}, at + " panel");
    ExpectRect(ui.ScreenRect(*tab), {w - 50 * s, h / 2 - 30 * s, 30 * s, 60 * s}, at + " tab");
    // Transforms give the same pixels: the pivot's screen position and the
    // canvas scale, as pointer-driven code reads them.
    Vec3 p = corner->transform().position();
    EXPECT_NEAR(p.x, 10 * s, 1e-3f) << at;
    EXPECT_NEAR(p.y, 20 * s, 1e-3f) << at;
    p = tab->transform().position();
    EXPECT_NEAR(p.x, w - 35 * s, 1e-3f) << at;
    EXPECT_NEAR(p.y, h / 2, 1e-3f) << at;
    EXPECT_FLOAT_EQ(tab->transform().lossyScale().x, s) << at;
    EXPECT_EQ(tab->GetComponent<RectTransform>()->anchoredPosition(), Vec2(-15, 0)) << at;
  }
}

TEST_F(Layout, SceneFilePositionsAreAnchorOffsetsFromTheStart) {
  // Assembled detached and adopted, as the scene loader does: the
  // positions are the file's, and they are pixels before any frame runs.
  World& world = engine.world();
  auto root = world.NewDetached("Menu");
  root->AddComponent<Canvas>();
  auto back = world.NewDetached("Back");
  back->transform().SetLocalPosition({-60, -40, 0});
  auto& r = back->AddComponent<RectTransform>();
  r.anchorMin = r.anchorMax = {1, 1};
  r.size = {100, 50};
  auto label = world.NewDetached("Label");
  label->AddComponent<Text>();
  World::AttachDetached(*back, std::move(label));
  World::AttachDetached(*root, std::move(back));
  ui.SetScreenSize({2560, 1440});
  Object* menu = world.Adopt(std::move(root), nullptr);

  Object* button = menu->Find("Back");
  Vec3 p = button->transform().position();
  EXPECT_FLOAT_EQ(p.x, 2560 - 120);
  EXPECT_FLOAT_EQ(p.y, 1440 - 80);
  // A child without a rectangle of its own fills its parent.
  ExpectRect(ui.ScreenRect(*button->Find("Label")), {2340, 1310, 200, 100}, "label");
}

TEST_F(Layout, CodeMovesElementsThroughTheirTransforms) {
  Object* canvas = NewCanvas("Controls");
  Object* knob = NewElement(canvas, "Knob", {50, 50}, {100, 100}, {0, 0});
  Object* ring = NewElement(knob, "Ring", {10, 10}, {0, 30});

  // A move in screen pixels, as a stick following a finger makes it; the
  // child goes with it.
  knob->transform().SetPosition({400, 300, 0});
  ui.LayOut();
  EXPECT_EQ(knob->transform().position(), Vec3(400, 300, 0));
  EXPECT_EQ(ring->transform().position(), Vec3(400, 330, 0));
  // The move became the anchored offset, so it is kept through a resize.
  EXPECT_EQ(knob->GetComponent<RectTransform>()->anchoredPosition(), Vec2(400, 300));
  ui.SetScreenSize({2560, 1440});
  ui.LayOut();
  EXPECT_EQ(knob->transform().position(), Vec3(800, 600, 0));

  // Anchors changed at run time (a bar's fill) move the element with them:
  // to the knob's top-right corner (25 units from its centre), still 30
  // units above it.
  auto* rect = ring->GetComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {1, 1};
  ui.LayOut();
  ExpectRect(ui.ScreenRect(*ring), {800 + 50 - 10, 600 + 110 - 10, 20, 20}, "ring");
}

TEST_F(Layout, ScaleAppliesToChildrenAndZeroHidesFromTouches) {
  Object* canvas = NewCanvas("Hud");
  Object* group = NewElement(canvas, "Group", {200, 200});
  Object* dot = NewPanel(group, "Dot", {20, 20}, {50, 0});
  group->transform().SetLocalScale({2, 2, 1});
  ExpectRect(ui.ScreenRect(*dot), {640 + 100 - 20, 360 - 20, 40, 40}, "scaled");
  EXPECT_EQ(ui.ElementAt({740, 360}), dot);
  // The floating stick hides by a zero scale; z alone does not hide.
  group->transform().SetLocalScale({2, 2, 0});
  EXPECT_EQ(ui.ElementAt({740, 360}), dot);
  group->transform().SetLocalScale({0, 0, 0});
  EXPECT_EQ(ui.ElementAt({640, 360}), nullptr);
}

// Safe-area insets are the canvas's margins: the scale fits the safe part,
// edge-anchored elements sit at its edges, and an element stretched to an
// edge draws and catches touches out to the screen's edge there (a shade
// over a notch) while its own children lay out inside.
TEST_F(Layout, SafeAreaInsetsAreTheScreensMargins) {
  Object* canvas = NewCanvas("Hud");
  Object* corner = NewElement(canvas, "Corner", {100, 50}, {0, 0}, {0, 0}, {0, 0});
  Object* badge = NewElement(canvas, "Badge", {80, 40}, {0, 0}, {1, 1}, {1, 1});
  Object* shade = NewPanel(canvas, "Shade", {0, 0});
  auto* sr = shade->GetComponent<RectTransform>();
  sr->anchorMin = {0, 0};
  sr->anchorMax = {1, 1};
  Object* close = NewPanel(shade, "Close", {60, 60}, {0, 0}, {0, 1});
  // Stretched across the right two thirds only: its left edge stays put.
  Object* area = NewPanel(canvas, "Area", {0, 0});
  auto* ar = area->GetComponent<RectTransform>();
  ar->anchorMin = {1.0f / 3, 0};
  ar->anchorMax = {1, 1};

  struct Case {
    const char* what;
    UiInsets safe;  // left, top, right, bottom
    UiRect saferect;
  };
  // 1688x780: without insets 780 / 720 units limit; the notch and the home
  // indicator take 94 and 42 pixels, which leaves 1594x738 and the same
  // height limit at 738 / 720.
  for (Case c : {Case{"none", {}, {0, 0, 1688, 780}},
                 Case{"notch left", {94, 0, 0, 42}, {94, 42, 1594, 738}},
                 Case{"notch right", {0, 0, 94, 42}, {0, 42, 1594, 738}},
                 Case{"bars", {0, 60, 0, 40}, {0, 40, 1688, 680}}}) {
    ui.SetScreenSize({1688, 780});
    ui.SetSafeArea(c.safe);
    ui.LayOut();
    const UiRect safe = c.saferect;
    const float s = std::min(safe.w / 1280, safe.h / 720);
    EXPECT_FLOAT_EQ(ui.canvasScale(), s) << c.what;
    ExpectRect(ui.safeRect(), safe, std::string(c.what) + " safe");
    ExpectRect(ui.ScreenRect(*corner), {safe.x, safe.y, 100 * s, 50 * s}, c.what);
    ExpectRect(ui.ScreenRect(*badge), {safe.right() - 80 * s, safe.top() - 40 * s, 80 * s, 40 * s},
               c.what);
    ExpectRect(ui.ScreenRect(*shade), safe, c.what);
    ExpectRect(ui.ScreenRect(*close), {safe.x - 30 * s, safe.top() - 30 * s, 60 * s, 60 * s},
               c.what);
    // The screen's corners are in the insets: the shade takes a touch
    // there, and the area (on top) only on its own side.
    EXPECT_EQ(ui.ElementAt({1, 1}), shade) << c.what;
    EXPECT_EQ(ui.ElementAt({1687, 779}), area) << c.what;
    EXPECT_EQ(ui.ElementAt({safe.x + safe.w / 3 - 2, 400}), shade) << c.what;
  }
}

TEST_F(Layout, ObjectsOutsideCanvasesHaveNoRectangle) {
  Object* loose = engine.world().CreateObject("Loose");
  loose->AddComponent<RectTransform>();
  EXPECT_EQ(ui.ScreenRect(*loose), UiRect{});
  EXPECT_EQ(UiLayout::CanvasOf(*loose), nullptr);
}

}  // namespace
}  // namespace nocta::test

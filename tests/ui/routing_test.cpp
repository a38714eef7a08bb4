// Pointer routing: a new pointer goes to the topmost element under it that
// catches touches, which keeps it until it ends; pointers are independent.
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "tests/ui/UiFixture.h"

namespace nocta::test {
namespace {

// Two 200x200 catching panels at the screen's centre, on two canvases
// (front above back); each case changes something and says who gets a
// press at the centre.
struct Overlap {
  const char* name;
  std::function<void(Object* back, Object* front, Object* frontCanvas)> change;
  const char* receiver;  // "back", "front", "child" or "" (nobody)
};

void PrintTo(const Overlap& o, std::ostream* os) { *os << o.name; }

struct OverlapRouting : UiFixture, ::testing::WithParamInterface<Overlap> {};

TEST_P(OverlapRouting, PressAtTheCentre) {
  Object* backCanvas = NewCanvas("BackCanvas", 0);
  Object* frontCanvas = NewCanvas("FrontCanvas", 1);
  // The front canvas is made first: sort order, not creation, decides.
  Object* front = NewPanel(frontCanvas, "front", {200, 200});
  Object* back = NewPanel(backCanvas, "back", {200, 200});
  for (Object* o : {back, front}) o->AddComponent<UiProbe>();
  GetParam().change(back, front, frontCanvas);

  Tap({640, 360});
  std::vector<Object*> probes;
  engine.world().ForEachObject([&](Object& o) {
    if (o.GetComponent<UiProbe>()) probes.push_back(&o);
  });
  for (Object* o : probes) {
    auto& log = o->GetComponent<UiProbe>()->log;
    if (o->name() == GetParam().receiver)
      EXPECT_EQ(log, (std::vector<std::string>{"down 0 @640,360", "up 0 @640,360"})) << o->name();
    else
      EXPECT_TRUE(log.empty()) << o->name() << " got " << log.size() << " events";
  }
}

auto Ignore = [](Object*, Object*, Object*) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapRouting,
    ::testing::Values(
        Overlap{"HigherSortOrderOnTop", Ignore, "front"},
        Overlap{
            "SortOrderChangedAtRunTime",
            [](Object* b, Object*, Object*) { b->parent()->GetComponent<Canvas>()->sortOrder = 2; },
            "back"},
        Overlap{"DisabledCanvas",
                [](Object*, Object*, Object* c) { c->GetComponent<Canvas>()->SetEnabled(false); },
                "back"},
        Overlap{"InactiveElement", [](Object*, Object* f, Object*) { f->SetActive(false); },
                "back"},
        Overlap{"DisabledImage",
                [](Object*, Object* f, Object*) { f->GetComponent<Image>()->SetEnabled(false); },
                "back"},
        Overlap{
            "ImageNotCatching",
            [](Object*, Object* f, Object*) { f->GetComponent<Image>()->catchesTouches = false; },
            "back"},
        Overlap{"TransparentImageStillCatches",
                [](Object*, Object* f, Object*) { f->GetComponent<Image>()->color.a = 0; },
                "front"},
        Overlap{"ChildOverItsParent",
                [](Object*, Object* f, Object*) {
                  Object* child = f->world().CreateObject("child", f);
                  child->AddComponent<Image>();
                  child->AddComponent<UiProbe>();
                },
                "child"},
        Overlap{"LaterSiblingOnTop",
                [](Object*, Object* f, Object* c) {
                  Object* sibling = f->world().CreateObject("child", c);
                  sibling->AddComponent<Image>();
                  sibling->AddComponent<UiProbe>();
                },
                "child"},
        Overlap{"IconWithoutHandlersPassesThePressUp",
                [](Object*, Object* f, Object*) {
                  f->world().CreateObject("icon", f)->AddComponent<Image>();
                },
                "front"},
        Overlap{"MaskedAwayChildDoesNotCatch",
                [](Object*, Object* f, Object*) {
                  // The front panel becomes a mask 20 units wide at the left;
                  // its full-size child covers the centre, but is visible
                  // (and touchable) only inside the mask.
                  f->GetComponent<Image>()->catchesTouches = false;
                  f->AddComponent<Mask>();
                  auto* r = f->GetComponent<RectTransform>();
                  r->size = {20, 200};
                  r->SetAnchoredPosition({-90, 0});
                  Object* child = f->world().CreateObject("child", f);
                  auto& cr = child->AddComponent<RectTransform>();
                  cr.size = {200, 200};
                  cr.SetAnchoredPosition({90, 0});
                  child->AddComponent<Image>();
                  child->AddComponent<UiProbe>();
                },
                "back"},
        Overlap{"OutsideEveryElement",
                [](Object* b, Object* f, Object*) {
                  for (Object* o : {b, f}) o->transform().SetPosition({100, 100, 0});
                },
                ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct Routing : UiFixture {
  Object* canvas = NewCanvas("Hud");
  // Left and right halves of the screen.
  Object* left = NewPanel(canvas, "Left", {640, 720}, {-320, 0});
  Object* right = NewPanel(canvas, "Right", {640, 720}, {320, 0});
  UiProbe& l = left->AddComponent<UiProbe>();
  UiProbe& r = right->AddComponent<UiProbe>();
  using Log = std::vector<std::string>;
};

TEST_F(Routing, TheElementKeepsThePointerUntilItEnds) {
  Down(1, {100, 100});
  EXPECT_EQ(ui.PointerTarget(1), left);
  Move(1, {110, 95});
  Move(1, {900, 95});  // over the right half now
  Move(1, {900, 95});  // no movement, no drag
  Up(1, {1000, 200});  // the release moves it once more
  EXPECT_EQ(l.log, (Log{"down 1 @100,100", "begin 1", "drag 1 +10,-5", "drag 1 +790,0",
                        "drag 1 +100,105", "end 1", "up 1 @1000,200"}));
  EXPECT_TRUE(r.log.empty());
  EXPECT_EQ(ui.PointerTarget(1), nullptr);

  // A press without a move gets no drag at all.
  l.log.clear();
  Tap({50, 50});
  EXPECT_EQ(l.log, (Log{"down 0 @50,50", "up 0 @50,50"}));
}

TEST_F(Routing, TouchesAtOnceAreRoutedEachOnTheirOwn) {
  QueueDown(101, {100, 100});   // touch id 1
  QueueDown(102, {1000, 100});  // touch id 2
  Frame();
  EXPECT_EQ(ui.touchCount(), 2);
  QueueMove(101, {120, 100});
  QueueMove(102, {980, 100});
  Frame();
  Up(101, {120, 100});
  EXPECT_EQ(ui.touchCount(), 1);
  EXPECT_EQ(ui.screenPointers().front().id, 2);
  // A third finger lands on the left while the right one is still down.
  Down(103, {200, 300});
  EXPECT_EQ(ui.touchCount(), 2);
  EXPECT_EQ(l.log, (Log{"down 1 @100,100", "begin 1", "drag 1 +20,0", "end 1", "up 1 @120,100",
                        "down 1 @200,300"}));
  EXPECT_EQ(r.log, (Log{"down 2 @1000,100", "begin 2", "drag 2 +-20,0"}));
}

TEST_F(Routing, APointerThatVanishesWithoutItsReleaseIsEnded) {
  Down(1, {100, 100});
  // Something took the pointer out of the input (a lost device).
  platform.next.push_back([](Input& in) { in.mutablePointers().clear(); });
  Frame();
  EXPECT_EQ(l.log, (Log{"down 1 @100,100", "up 1 @100,100"}));
  EXPECT_EQ(ui.PointerTarget(1), nullptr);
}

TEST_F(Routing, TwoClicksOfTheMouseInOneFrame) {
  Down(kMouse, {100, 100});
  // The release and the next press arrive together: pointer 0 is listed
  // twice that frame, the ending one first.
  QueueUp(kMouse, {100, 100});
  QueueDown(kMouse, {900, 100});
  Frame();
  Up(kMouse, {900, 100});
  EXPECT_EQ(l.log, (Log{"down 0 @100,100", "up 0 @100,100"}));
  EXPECT_EQ(r.log, (Log{"down 0 @900,100", "up 0 @900,100"}));
}

// A button clicks when the press is released inside it.
struct ButtonRouting : UiFixture {
  Object* canvas = NewCanvas("Menu");
  Object* ok = NewPanel(canvas, "Ok", {200, 100});
  Button& button = ok->AddComponent<Button>();
  UiProbe& target = engine.world().CreateObject("Target")->AddComponent<UiProbe>();

  ButtonRouting() { button.onClick.push_back({&target.object(), "Clicked", {}}); }
};

TEST_F(ButtonRouting, ClicksOnReleaseInsideAndCancelsWhenReleasedOutside) {
  struct Case {
    const char* name;
    std::vector<Vec2> moves;  // after the press at the centre
    Vec2 release;
    int clicks;
  };
  for (const Case& c :
       {Case{"still", {}, {640, 360}, 1}, Case{"moved within", {{700, 380}}, {700, 380}, 1},
        Case{"slid off", {{900, 360}}, {900, 360}, 0}, Case{"released off", {}, {640, 500}, 0},
        Case{"slid off and back", {{900, 360}, {650, 360}}, {650, 360}, 1}}) {
    target.clicks = 0;
    Down(1, {640, 360});
    EXPECT_TRUE(button.isPressed()) << c.name;
    for (Vec2 m : c.moves) Move(1, m);
    EXPECT_EQ(button.isPressed(),
              ui.ScreenRect(*ok).Contains(c.moves.empty() ? Vec2{640, 360} : c.moves.back()))
        << c.name << ": the pressed look shows only while inside";
    Up(1, c.release);
    EXPECT_FALSE(button.isPressed()) << c.name;
    EXPECT_EQ(target.clicks, c.clicks) << c.name;
  }
  // Press and release within one frame.
  QueueDown(1, {640, 360});
  QueueUp(1, {640, 360});
  Frame();
  EXPECT_EQ(target.clicks, 2);
  // Not interactable: no click.
  button.interactable = false;
  Tap({640, 360});
  EXPECT_EQ(target.clicks, 2);
}

TEST_F(ButtonRouting, AnIconOnTheButtonPassesThePressToIt) {
  Object* icon = NewPanel(ok, "Icon", {40, 40});
  EXPECT_EQ(ui.ElementAt({640, 360}), icon);
  Tap({640, 360});
  EXPECT_EQ(target.clicks, 1);
  // While one finger holds the button, a tap of another on it does not
  // click; the first finger's release does.
  Down(1, {640, 360});
  Tap({700, 360});
  Up(1, {640, 360});
  EXPECT_EQ(target.clicks, 2);
}

}  // namespace
}  // namespace nocta::test

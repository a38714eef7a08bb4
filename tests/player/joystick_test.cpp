#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/MyJoystick.h"

using namespace nocta;

namespace {

// A stick area with its knob resting at (200, 150) on the screen.
struct JoystickTest : ::testing::Test {
  Engine engine;
  const Vec3 rest{200, 150, 0};

  MyJoystick& MakeStick(MyJoystick::AxisOption axes = MyJoystick::AxisOption::Both) {
    Object* area = engine.world().CreateObject("Stick");
    area->transform().SetPosition({180, 130, 0});
    Object* knob = engine.world().CreateObject("Knob", area);
    knob->transform().SetPosition(rest);
    // Set up while inactive, as the scene loader does: the axes are taken
    // when the stick is enabled.
    area->SetActive(false);
    auto& stick = area->AddComponent<MyJoystick>();
    stick.stick = knob;
    stick.axesToUse = axes;
    area->SetActive(true);
    engine.Frame(1.0f / 60);  // takes the rest point
    return stick;
  }
  static PointerEvent At(Vec2 offset, Vec2 from = {200, 150}) {
    PointerEvent e;
    e.pointerId = 1;
    e.position = from + offset;
    return e;
  }
  float H() { return engine.input().axes().Get("Horizontal"); }
  float V() { return engine.input().axes().Get("Vertical"); }
};

TEST_F(JoystickTest, OffsetBecomesWholePixelStepsWithinTheRange) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float dx;
    float axis;  // and knob offset / 100
  };
  const Case cases[] = {
      {0, 0},     {50, 0.5f}, {250, 1},   {50.9f, 0.5f}, {-50.9f, -0.5f},
      {-250, -1}, {0.99f, 0}, {1e30f, 1}, {kNaN, 0},
  };
  MyJoystick& stick = MakeStick();
  for (const Case& c : cases) {
    stick.Drag(At({c.dx, 0}));
    EXPECT_FLOAT_EQ(H(), c.axis) << c.dx;
    EXPECT_FLOAT_EQ(V(), 0) << c.dx;
    Vec3 knob = stick.stick->transform().position();
    EXPECT_FLOAT_EQ(knob.x, rest.x + c.axis * 100) << c.dx;
    EXPECT_FLOAT_EQ(knob.y, rest.y) << c.dx;
  }
}

TEST_F(JoystickTest, PressMovesAtOnceDiagonalReachesBothEndsReleaseRests) {
  MyJoystick& stick = MakeStick();
  stick.PointerDown(At({-30, 20}));
  EXPECT_FLOAT_EQ(H(), -0.3f);
  EXPECT_FLOAT_EQ(V(), 0.2f);
  // The range is a square: a diagonal push gives full speed on both axes.
  stick.Drag(At({150, 150}));
  EXPECT_FLOAT_EQ(H(), 1);
  EXPECT_FLOAT_EQ(V(), 1);
  EXPECT_EQ(stick.stick->transform().position(), (rest + Vec3{100, 100, 0}));
  stick.PointerUp(At({150, 150}));
  EXPECT_EQ(H(), 0);
  EXPECT_EQ(V(), 0);
  EXPECT_EQ(stick.stick->transform().position(), rest);
}

TEST_F(JoystickTest, OnlyVerticalLeavesTheHorizontalAxisAlone) {
  MyJoystick& stick = MakeStick(MyJoystick::AxisOption::OnlyVertical);
  Axes& axes = engine.input().axes();
  EXPECT_FALSE(axes.IsRegistered("Horizontal"));
  EXPECT_TRUE(axes.IsRegistered("Vertical"));
  axes.Set("Horizontal", 0.7f);  // the keyboard, say
  stick.Drag(At({80, -40}));
  EXPECT_EQ(stick.stick->transform().position(), (rest + Vec3{0, -40, 0}));
  EXPECT_FLOAT_EQ(V(), -0.4f);
  EXPECT_FLOAT_EQ(H(), 0.7f);
  stick.PointerUp(At({80, -40}));
  EXPECT_FLOAT_EQ(H(), 0.7f);
}

// A resized window moves the stick with its corner of the screen; a touch
// on the knob must still read as rest, not as a push.
TEST_F(JoystickTest, RestPointFollowsTheLayout) {
  MyJoystick& stick = MakeStick();
  Object& area = stick.object();
  area.transform().SetPosition(area.transform().position() + Vec3{40, 300, 0});
  const Vec2 knob{240, 450};
  stick.PointerDown(At({}, knob));
  EXPECT_EQ(H(), 0);
  EXPECT_EQ(V(), 0);
  stick.Drag(At({50, 0}, knob));
  EXPECT_FLOAT_EQ(H(), 0.5f);
  stick.PointerUp(At({50, 0}, knob));
  EXPECT_EQ(stick.stick->transform().position(), (Vec3{240, 450, 0}));
}

// The ring (the area's image) holds the knob wherever the square range
// takes it: 100 pixels each way plus the knob's half size and a margin,
// rounded like the knob. On a screen twice the reference size the same
// pixel range is half as many canvas units.
TEST_F(JoystickTest, RingEnclosesTheKnobsWholeSquareRange) {
  Object* canvas = engine.world().CreateObject("Controls");
  canvas->AddComponent<Canvas>();
  Object* area = engine.world().CreateObject("MoveStick", canvas);
  auto& ring = area->AddComponent<RectTransform>();
  ring.size = {320, 320};
  auto& ringImage = area->AddComponent<Image>();
  ringImage.cornerRadius = 160;
  Object* knob = engine.world().CreateObject("Knob", area);
  knob->AddComponent<RectTransform>().size = {120, 120};
  knob->AddComponent<Image>().cornerRadius = 60;
  area->SetActive(false);
  area->AddComponent<MyJoystick>().stick = knob;
  area->SetActive(true);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(ring.size, (Vec2{332, 332}));
  EXPECT_FLOAT_EQ(ringImage.cornerRadius, 66);
  engine.ui().SetScreenSize({2560, 1440});
  engine.Frame(1.0f / 60);
  EXPECT_EQ(ring.size, (Vec2{232, 232}));
  EXPECT_FLOAT_EQ(ringImage.cornerRadius, 66);
}

// The axis names belong to one stick at a time. A refused second stick must
// neither write them nor take them away from the first when it goes.
TEST_F(JoystickTest, SecondStickWithTheSameNamesIsRefused) {
  MyJoystick& first = MakeStick();
  MyJoystick& second = MakeStick();
  first.Drag(At({50, 0}));
  second.Drag(At({-100, 100}));
  EXPECT_FLOAT_EQ(H(), 0.5f);
  EXPECT_FLOAT_EQ(V(), 0);
  second.SetEnabled(false);
  Axes& axes = engine.input().axes();
  EXPECT_TRUE(axes.IsRegistered("Horizontal"));
  EXPECT_FLOAT_EQ(H(), 0.5f);
  first.SetEnabled(false);
  EXPECT_FALSE(axes.IsRegistered("Horizontal"));
  EXPECT_FALSE(axes.IsRegistered("Vertical"));
  // Now the other stick may have them.
  second.SetEnabled(true);
  second.Drag(At({-100, 100}));
  EXPECT_FLOAT_EQ(H(), -1);
  EXPECT_FLOAT_EQ(V(), 1);
}

}  // namespace

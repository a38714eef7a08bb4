// Texts on objects under no canvas, drawn in the 3D view: where they sit,
// which way they read, how big they are and what hides them.
#ifdef NOCTA_RENDER_TESTS
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "WindowFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

using namespace nocta;

namespace {

struct WorldTextWindow : test::Window {
  Object* label = nullptr;
  // A red square glyph, then a green one, 0.4 m to the em, 2 m ahead.
  void Scene() {
    Object* eye = engine->world().CreateObject("Eye");
    eye->AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    label = engine->world().CreateObject("Label");
    label->transform().SetPosition({0, 0, 2});
    auto& t = label->AddComponent<Text>();
    t.SetText("<color=red>■</color><color=#00ff00>■</color>");
    t.fontSize = 400;
    platform->renderer().SetRenderScale(1.0f);
  }
  struct Span {
    int count = 0, minX = 1 << 20, maxX = -1;
    void Add(int x) {
      ++count;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
    }
  };
  void Measure(Span& red, Span& green) {
    red = green = {};
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) {
        unsigned c = At(x, y);
        if (c == 0xff0000u) red.Add(x);
        if (c == 0x00ff00u) green.Add(x);
      }
  }
};

TEST_P(WorldTextWindow, ReadsFromMinusZAtItsSizeInMillimetres) {
  Scene();
  Frame();
  Span red, green;
  Measure(red, green);
  ASSERT_GT(red.count, 0);
  ASSERT_GT(green.count, 0);
  int middle = shot.width / 2;
  // Read left to right by a camera looking along the object's +z, centred
  // on the object's origin.
  EXPECT_LT(red.maxX, middle);
  EXPECT_GT(green.minX, middle);
  EXPECT_NEAR(middle - red.minX, green.maxX - middle, 2);
  // The em is 0.4 m at 2 m, where half the view's height is tan(30°) × 2 m.
  // The square is most of the em.
  float em = 0.4f / (2 * std::tan(3.14159265f / 6)) * static_cast<float>(shot.height) / 2;
  int width = red.maxX - red.minX + 1;
  EXPECT_GT(width, 0.6f * em);
  EXPECT_LE(width, em);
}

TEST_P(WorldTextWindow, HiddenWhereItShouldBe) {
  Scene();
  struct Case {
    const char* what;
    void (*set)(WorldTextWindow&);
    bool shown;
  };
  const Case cases[] = {
      {"laid on a slanting wall in its plane",
       [](WorldTextWindow& w) {
         Object* wall = w.Solid("wall", {0, 0, 2}, {0, 0, 1, 1}, 0, MeshKind::kQuad);
         wall->GetComponent<MeshRenderer>()->size = {3, 3, 1};
         for (Object* o : {wall, w.label}) o->transform().SetEulerAngles({20, 35, 0});
       },
       true},
      {"behind a wall",
       [](WorldTextWindow& w) {
         w.Solid("wall", {0, 0, 1.5f}, {0, 0, 1, 1})->transform().SetLocalScale({3, 3, 0.1f});
       },
       false},
      {"seen from behind",
       [](WorldTextWindow& w) {
         w.label->transform().SetEulerAngles({0, 180, 0});
       },
       false},
      {"under a canvas, though the canvas is off",
       [](WorldTextWindow& w) {
         Object* ui = w.engine->world().CreateObject("Canvas");
         ui->AddComponent<Canvas>().SetEnabled(false);
         w.label->transform().SetParent(&ui->transform());
       },
       false},
      {"on a layer the camera leaves out",
       [](WorldTextWindow& w) {
         w.label->SetLayer(5);
         w.engine->world().Find("Eye")->GetComponent<Camera>()->cullingMask = ~(1u << 5);
       },
       false},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Scene();
    c.set(*this);
    Frame();
    Span red, green;
    Measure(red, green);
    EXPECT_EQ(red.count > 0 && green.count > 0, c.shown) << c.what;
    if (Object* wall = engine->world().Find("wall"); wall && c.shown) {
      // Every pixel of it, as without the wall.
      wall->SetActive(false);
      Span alone[2];
      Frame();
      Measure(alone[0], alone[1]);
      EXPECT_EQ(red.count, alone[0].count) << c.what;
      EXPECT_EQ(green.count, alone[1].count) << c.what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Contexts, WorldTextWindow, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GLES3" : "GL33"; });

}  // namespace

#endif  // NOCTA_RENDER_TESTS

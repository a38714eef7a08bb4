// The screen filters without a GPU: the passes they ask for, in which order
// and between which images, the parameters they set by name, the debug
// window's switches, and the rotator's noise-driven turning. The filter
// test scene supplies the camera and its filters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Noise.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenFilter.h"
#include "engine/ui/DebugGui.h"
#include "game/filters/DebugUI.h"
#include "game/filters/Rotator.h"
#include "game/filters/ToneFilter.h"
#include "game/filters/WaterColorFilter.h"
#include "tests/flow/StageFixture.h"

namespace nocta::test {
namespace {

using namespace WaterColorFilterSystem;

// Records what a filter asks of the renderer. Image 0 is the source,
// 1 the destination, temporaries count on from 2.
struct Recorder : FilterContext {
  struct Blit {
    int from, to, pass;
    float paperScale;  // "_PaperScale" on the material at the time, or -1
    const Material* material;
  };
  struct Temp {
    int width, height, depthBits;
    ImageFormat format;
  };
  std::vector<Blit> blits;
  std::vector<Temp> taken;
  std::vector<int> released;
  int next = 2;

  FilterImage GetTemporary(int w, int h, int depthBits, ImageFormat format) override {
    taken.push_back({w, h, depthBits, format});
    return {next++, w, h};
  }
  void ReleaseTemporary(FilterImage image) override { released.push_back(image.id); }
  void Blit(FilterImage from, FilterImage to, const Material* m, int pass) override {
    const Material::Param* scale = m ? m->Find("_PaperScale") : nullptr;
    blits.push_back({from.id, to.id, pass, scale ? scale->value.x : -1, m});
  }
};

constexpr FilterImage kSource{0, 320, 180}, kDestination{1, 320, 180};

// Degrees of the turn from a to b.
float AngleBetween(Quat a, Quat b) {
  float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2 * std::acos(std::min(d, 1.0f)) * 57.29578f;
}

struct FiltersTest : StageFixture {
  void SetUp() override { Start(1, "FilterTest"); }
  Object& eye() { return *Find("/Player/Camera"); }
  ToneFilter& tone() { return *eye().GetComponent<ToneFilter>(); }
  WaterColorFilter& water() { return *eye().GetComponent<WaterColorFilter>(); }
};

// Temporaries are A (2) and B (3), taken in that order.
TEST_F(FiltersTest, WatercolourRunsWobbleEdgeThenEachPaperLayerPingPonging) {
  struct Case {
    int papers;
    std::vector<std::vector<int>> blits;  // from, to, pass
  };
  const Case cases[] = {
      {0, {{0, 3, 0}, {3, 1, 1}}},
      {1, {{0, 3, 0}, {3, 2, 1}, {2, 1, 2}}},
      {3, {{0, 3, 0}, {3, 2, 1}, {2, 3, 2}, {3, 2, 2}, {2, 1, 2}}},
  };
  WaterColorFilter& w = water();
  std::vector<WaterColorFilter::PaperData> layers = w.paperDataset;
  ASSERT_FALSE(layers.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.papers);
    w.paperDataset.assign(static_cast<size_t>(c.papers), layers[0]);
    for (int i = 0; i < c.papers; ++i)
      w.paperDataset[static_cast<size_t>(i)].paperScale = 10.0f + i;
    Recorder r;
    w.OnRenderImage(r, kSource, kDestination);
    ASSERT_EQ(r.blits.size(), c.blits.size());
    for (size_t i = 0; i < c.blits.size(); ++i) {
      EXPECT_EQ(r.blits[i].from, c.blits[i][0]) << "blit " << i;
      EXPECT_EQ(r.blits[i].to, c.blits[i][1]) << "blit " << i;
      EXPECT_EQ(r.blits[i].pass, c.blits[i][2]) << "blit " << i;
      EXPECT_EQ(r.blits[i].material, w.material());
      // Each paper pass draws with its own layer's settings.
      if (i >= 2) {
        EXPECT_EQ(r.blits[i].paperScale, 10.0f + static_cast<float>(i - 2));
      }
    }
    ASSERT_EQ(r.taken.size(), 2u);
    for (auto& t : r.taken) {
      EXPECT_EQ(t.width, 320);
      EXPECT_EQ(t.height, 180);
      EXPECT_EQ(t.depthBits, 0);
      EXPECT_EQ(t.format, ImageFormat::kARGB32);
    }
    std::vector<int> released = r.released;
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<int>{2, 3}));
  }
}

TEST_F(FiltersTest, WatercolourSetsItsFieldsByNameEveryFrame) {
  WaterColorFilter& w = water();
  Recorder r;
  w.wobbScale = 2.5f;
  w.edgePower = 4;
  w.OnRenderImage(r, kSource, kDestination);
  const Material& m = *w.material();
  auto value = [&](const char* n) {
    const Material::Param* p = m.Find(n);
    EXPECT_NE(p, nullptr) << n;
    return p ? p->value.x : NAN;
  };
  EXPECT_EQ(m.Find("_WobbTex")->texture, w.wobbTex);
  EXPECT_EQ(value("_WobbScale"), 2.5f);
  EXPECT_EQ(value("_WobbPower"), w.wobbPower);
  EXPECT_EQ(value("_EdgeSize"), w.edgeSize);
  EXPECT_EQ(value("_EdgePower"), 4.0f);
  // The last layer's paper is what the material holds afterwards.
  const auto& last = w.paperDataset.back();
  EXPECT_EQ(m.Find("_PaperTex")->texture, last.paperTex);
  EXPECT_EQ(value("_PaperScale"), last.paperScale);
  EXPECT_EQ(value("_PaperPower"), last.paperPower);

  w.edgePower = 1.5f;  // a change shows at the next frame
  w.OnRenderImage(r, kSource, kDestination);
  EXPECT_EQ(value("_EdgePower"), 1.5f);
}

// A filter whose shader is not set copies the picture through unchanged
// rather than drawing with nothing.
TEST_F(FiltersTest, FiltersWithoutAShaderCopyThePicture) {
  for (ScreenFilter* f :
       {static_cast<ScreenFilter*>(&tone()), static_cast<ScreenFilter*>(&water())}) {
    f->SetEnabled(false);
    if (auto* t = dynamic_cast<ToneFilter*>(f)) t->filter = nullptr;
    if (auto* w = dynamic_cast<WaterColorFilter*>(f)) w->filter = nullptr;
    f->SetEnabled(true);
    Recorder r;
    f->OnRenderImage(r, kSource, kDestination);
    ASSERT_EQ(r.blits.size(), 1u);
    EXPECT_EQ(r.blits[0].from, 0);
    EXPECT_EQ(r.blits[0].to, 1);
    EXPECT_EQ(r.blits[0].material, nullptr);
    EXPECT_TRUE(r.taken.empty());
  }
}

// "_LightDir" is the direction towards the light in view space (x right,
// y up, z towards the viewer).
TEST_F(FiltersTest, ToneFilterPassesTheLightDirectionInViewSpace) {
  struct Case {
    const char* what;
    Vec3 cameraEuler;
    bool light;
    Vec3 lightEuler;
    Vec4 expected;
  };
  const Case cases[] = {
      {"no light, looking along world forward", {0, 0, 0}, false, {}, {0, 0, 1, 0}},
      {"no light, looking along +x", {0, 90, 0}, false, {}, {1, 0, 0, 0}},
      {"light shining down", {0, 0, 0}, true, {90, 0, 0}, {0, 1, 0, 0}},
      {"light shining along +x, camera turned the same way",
       {0, 90, 0},
       true,
       {0, 90, 0},
       {0, 0, 1, 0}},
  };
  ToneFilter& t = tone();
  Object* sun = Find("/Sun");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eye().transform().SetEulerAngles(c.cameraEuler);
    sun->transform().SetEulerAngles(c.lightEuler);
    t.dirLight = c.light ? sun : nullptr;
    Recorder r;
    t.OnRenderImage(r, kSource, kDestination);
    ASSERT_EQ(r.blits.size(), 1u);
    EXPECT_EQ(r.blits[0].from, 0);
    EXPECT_EQ(r.blits[0].to, 1);
    EXPECT_EQ(r.blits[0].pass, -1);  // all of the shader's passes
    Vec4 d = t.material()->Find("_LightDir")->value;
    EXPECT_NEAR(d.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(d.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(d.z, c.expected.z, 1e-5f);
    EXPECT_EQ(d.w, 0.0f);
  }
  Vec4 warm = t.material()->Find("_ColorWarm")->value,
       cool = t.material()->Find("_ColorCool")->value;
  EXPECT_EQ((Color{warm.x, warm.y, warm.z, warm.w}), t.warm);
  EXPECT_EQ((Color{cool.x, cool.y, cool.z, cool.w}), t.cool);
  EXPECT_EQ(t.material()->Find("_TonePower")->value.x, t.tonePower);
  EXPECT_EQ(eye().GetComponent<Camera>()->depthTextureMode, DepthTextureMode::kDepthNormals);
}

// A debug interface that answers each toggle with what the test scripts
// and drags the window to where the test says.
struct ScriptedGui : DebugGui {
  std::vector<std::string> titles, labels;
  std::vector<DebugRect> placed;
  DebugRect dragTo{};
  bool drag = false;
  int drags = 0;
  std::string flip;  // the label whose value is clicked this frame

  DebugRect Window(int id, DebugRect rect, const std::string& title,
                   const std::function<void(int)>& contents) override {
    EXPECT_EQ(id, 0);
    titles.push_back(title);
    placed.push_back(rect);
    contents(id);
    return drag ? dragTo : rect;
  }
  bool Toggle(bool value, const std::string& label) override {
    labels.push_back(label);
    return label == flip ? !value : value;
  }
  void DragWindow() override { ++drags; }
};

TEST_F(FiltersTest, DebugWindowSwitchesTheFiltersAndKeepsWhereItWasDragged) {
  auto& windows = engine->world().services().Get<DebugWindows>();
  ScriptedGui gui;
  gui.drag = true;
  gui.dragTo = {200, 120, 90, 60};
  windows.Draw(gui);
  EXPECT_EQ(gui.titles, (std::vector<std::string>{"Debug UI"}));
  EXPECT_EQ(gui.placed[0], (DebugRect{10, 10, 80, 50}));
  EXPECT_EQ(gui.labels, (std::vector<std::string>{"Tone-Based Shading", "WaterColor Filter"}));
  EXPECT_EQ(gui.drags, 1);
  EXPECT_TRUE(tone().isEnabled());
  EXPECT_TRUE(water().isEnabled());

  const Material* before = water().material();
  ASSERT_NE(before, nullptr);
  gui.drag = false;
  gui.flip = "WaterColor Filter";
  windows.Draw(gui);
  EXPECT_EQ(gui.placed[1], (DebugRect{200, 120, 90, 60}));
  EXPECT_FALSE(water().isEnabled());
  EXPECT_EQ(water().material(), nullptr);  // destroyed with the switch
  EXPECT_TRUE(tone().isEnabled());

  windows.Draw(gui);  // on again: a new material
  EXPECT_TRUE(water().isEnabled());
  ASSERT_NE(water().material(), nullptr);
  EXPECT_EQ(water().material()->shader(), water().filter);

  gui.flip = "Tone-Based Shading";
  windows.Draw(gui);
  EXPECT_FALSE(tone().isEnabled());
  EXPECT_EQ(tone().material(), nullptr);
  // Nothing else reads the camera's depth and normals: no second drawing.
  EXPECT_EQ(eye().GetComponent<Camera>()->depthTextureMode, DepthTextureMode::kNone);
  windows.Draw(gui);
  EXPECT_EQ(eye().GetComponent<Camera>()->depthTextureMode, DepthTextureMode::kDepthNormals);

  // A window that is switched off draws nothing.
  eye().GetComponent<DebugUI>()->SetEnabled(false);
  size_t titles = gui.titles.size();
  windows.Draw(gui);
  EXPECT_EQ(gui.titles.size(), titles);
}

TEST_F(FiltersTest, RotatorTurnsByNoiseWithinItsSpeedAndNotAtSpeedZero) {
  Object* figure = Find("/Figure");
  auto& rot = *figure->GetComponent<Rotator>();
  const float speed = rot.speed;
  ASSERT_GT(speed, 0);
  Quat last = figure->transform().localRotation();
  float total = 0;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    Quat now = figure->transform().localRotation();
    float step = AngleBetween(last, now);
    // At most `speed` degrees a second about each of three axes.
    EXPECT_LE(step, speed / 60 * std::sqrt(3.0f) + 1e-3f) << "frame " << i;
    total += step;
    last = now;
  }
  EXPECT_GT(total, speed * 2 * 0.05f);  // it does turn

  rot.speed = 0;
  Quat held = figure->transform().localRotation();
  Frames(60);
  EXPECT_EQ(figure->transform().localRotation(), held);
}

TEST(RotatorNoise, SmoothBetweenMinusOneAndOneAndZeroOnTheLattice) {
  float lo = 1, hi = -1;
  for (int i = 0; i <= 2000; ++i) {
    float x = i * 0.01f;
    float n = Rotator::Noise(x, 10);
    ASSERT_LE(std::abs(n), 1.0f);
    EXPECT_LE(std::abs(Rotator::Noise(x + 0.01f, 10) - n), 0.05f) << x;
    lo = std::min(lo, n);
    hi = std::max(hi, n);
  }
  EXPECT_LT(lo, -0.2f);
  EXPECT_GT(hi, 0.2f);
  EXPECT_FLOAT_EQ(Rotator::Noise(3, 20), 0);
  // The tiled field repeats after its period.
  Perlin p(5);
  EXPECT_NEAR(p(0.3f, 0.7f, 4), p(4.3f, 8.7f, 4), 1e-5f);
}

struct AssetResolver : Resolver {
  Content* c;
  explicit AssetResolver(Content* content) : c(content) {}
  Object* FindObject(std::string_view) override { return nullptr; }
  std::string Where() const override { return "FilterTest.json: /Player/Camera: field"; }
  Content* content() override { return c; }
};

TEST_F(FiltersTest, ShaderAndTextureFieldsAreCheckedWhenRead) {
  AssetResolver r(&engine->content());
  std::shared_ptr<const Shader> shader;
  Codec<std::shared_ptr<const Shader>>::Read(shader, Json("WaterColorFilter"), r);
  ASSERT_EQ(shader->passCount(), 3);
  EXPECT_EQ(shader->pass(WaterColorFilter::PASS_WOBB).label, "wobble");
  EXPECT_EQ(shader->pass(WaterColorFilter::PASS_EDGE).label, "edge");
  EXPECT_EQ(shader->pass(WaterColorFilter::PASS_PAPER).label, "paper");
  // The shared declarations open every pass.
  EXPECT_NE(shader->pass(2).source.find("uniform float _PaperPower;"), std::string::npos);

  std::shared_ptr<const Texture> tex;
  Codec<std::shared_ptr<const Texture>>::Read(tex, Json{{"size", 16}, {"cells", 2}, {"grey", true}},
                                              r);
  ASSERT_EQ(tex->width(), 16);
  EXPECT_EQ(tex->rgba()[0], tex->rgba()[1]);  // grey: one field in every channel
  EXPECT_EQ(Codec<std::shared_ptr<const Texture>>::Write(tex)["cells"], 2);

  const std::pair<Json, const char*> bad[] = {
      {Json("../scenes/Stage1"), "not a plain file name"},
      {Json("Missing"), "Missing.glsl"},
  };
  for (auto& [j, message] : bad) {
    try {
      Codec<std::shared_ptr<const Shader>>::Read(shader, j, r);
      ADD_FAILURE() << j;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("FilterTest.json: /Player/Camera: field"),
                std::string::npos);
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
  const std::pair<Json, const char*> badTextures[] = {
      {Json{{"size", 100}}, "power of two"}, {Json{{"size", 16}, {"cells", 0}}, "cells"},
      {Json{{"octaves", 9}}, "octaves"},     {Json{{"colour", 1}}, "unknown texture recipe key"},
      {Json("paper.png"), "texture recipe"},
  };
  for (auto& [j, message] : badTextures) {
    try {
      Codec<std::shared_ptr<const Texture>>::Read(tex, j, r);
      ADD_FAILURE() << j;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace nocta::test

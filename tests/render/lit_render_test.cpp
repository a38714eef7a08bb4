// The lit shader variants on the GPU: the colour at the middle of a lit
// quad against the same sum worked out here, for every number of lamps,
// and the patterns' two colours.
#ifdef NOCTA_RENDER_TESTS
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "WindowFixture.h"
#include "engine/render/Environment.h"
#include "engine/render/LightBake.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ToneCurve.h"

using namespace nocta;

namespace {

struct LitWindow : test::Window {
  MeshRenderer* quad = nullptr;
  void Scene() {
    Object* eye = engine->world().CreateObject("Eye");
    eye->AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    Object* env = engine->world().CreateObject("Environment");
    env->AddComponent<Environment>().ambientColor = {0.2f, 0.2f, 0.3f, 1};
    quad = Solid("wall", {0, 0, 3}, {0.8f, 0.6f, 0.4f, 1}, 0, MeshKind::kQuad)
               ->GetComponent<MeshRenderer>();
    quad->size = {6, 6, 1};  // fills the view
    quad->lit = true;
    Object* sun = engine->world().CreateObject("Sun");
    auto& s = sun->AddComponent<Light>();
    s.type = LightType::kDirectional;
    s.color = {1, 0.9f, 0.8f, 1};
    s.intensity = 0.3f;
    sun->transform().SetEulerAngles({0, 0, 0});  // along +z, onto the wall's face
    platform->renderer().SetRenderScale(1.0f);
  }
  Light& Lamp(Vec3 at, Color c, float range) {
    Object* o = engine->world().CreateObject("Lamp");
    o->transform().SetPosition(at);
    Light& l = o->AddComponent<Light>();
    l.color = c;
    l.range = range;
    return l;
  }
  // One channel at the middle of the view, 0 ... 255.
  int Middle(int channel) const {
    const uint8_t* p =
        &shot.rgba[(static_cast<size_t>(shot.height / 2) * shot.width + shot.width / 2) * 4];
    return p[channel];
  }
};

// The shader's sum for the wall's middle, (0, 0, 3) facing -z: ambient, the
// sun head on, and each lamp's falloff times its angle, in linear colour
// (squares of the colours given), out through a square root.
int Expected(int channel, const std::vector<std::pair<Vec3, Color>>& lamps, float range) {
  auto lin = [](float v) { return v * v; };
  float albedo[3] = {0.8f, 0.6f, 0.4f}, ambient[3] = {0.2f, 0.2f, 0.3f}, sun[3] = {1, 0.9f, 0.8f};
  float light = lin(ambient[channel]) + lin(sun[channel]) * 0.3f;
  for (auto& [at, c] : lamps) {
    Vec3 to = at - Vec3{0, 0, 3};
    float d = to.Length();
    float lambert = std::max(0.0f, -to.z / d);
    float color[3] = {c.r, c.g, c.b};
    light += lin(color[channel]) * Light::Falloff(d, range) * lambert;
  }
  return static_cast<int>(std::lround(std::sqrt(lin(albedo[channel]) * light) * 255));
}

}  // namespace

// From no lamp to five: each count has its own shader variant, and past
// four the farthest lamp is left out.
TEST_P(LitWindow, LampsAddUpAsTheShaderSumsThem) {
  Scene();
  const std::pair<Vec3, Color> lamps[] = {{{0.5f, 0, 1.5f}, {1, 0.5f, 0.2f, 1}},
                                          {{-0.5f, 0.5f, 2}, {0.2f, 0.6f, 1, 1}},
                                          {{0, -0.8f, 1}, {0.7f, 0.7f, 0.7f, 1}},
                                          {{1, 1, 2.2f}, {0.9f, 0.2f, 0.9f, 1}},
                                          {{0, 0, 0.7f}, {1, 1, 1, 1}}};  // the farthest, 2.3 away
  const float range = 6;
  std::vector<std::pair<Vec3, Color>> lit;
  for (size_t n = 0; n <= std::size(lamps); ++n) {
    if (n > 0) Lamp(lamps[n - 1].first, lamps[n - 1].second, range);
    if (n > 0 && n <= 4) lit.push_back(lamps[n - 1]);
    Frame();
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(Middle(c), Expected(c, lit, range), 2) << n << " lamps";
  }
  // Unlit: the colour as it is.
  quad->lit = false;
  Frame();
  EXPECT_NEAR(Middle(0), 204, 1);
  EXPECT_NEAR(Middle(1), 153, 1);
}

// Each pattern shows both its colours across the wall, and only between
// them.
TEST_P(LitWindow, PatternsMixTheirTwoColours) {
  Scene();
  quad->lit = false;
  quad->color = {1, 0, 0, 1};
  quad->patternColor = {0, 0, 1, 1};
  quad->patternScale = 0.5f;
  for (Pattern p : {Pattern::kWood, Pattern::kWallpaper, Pattern::kTiles}) {
    quad->pattern = p;
    Frame();
    int reddest = 0, bluest = 0, other = 0;
    for (size_t i = 0; i < shot.rgba.size(); i += 4) {
      int r = shot.rgba[i], g = shot.rgba[i + 1], b = shot.rgba[i + 2];
      reddest = std::max(reddest, r - b);
      bluest = std::max(bluest, b - r);
      other = std::max(other, g);
    }
    EXPECT_GT(reddest, 100) << static_cast<int>(p);
    EXPECT_GT(bluest, 100) << static_cast<int>(p);
    EXPECT_LT(other, 3) << static_cast<int>(p);
  }
}

// A baked floor going off into the fog, lit by nothing but its glow: each
// pixel down the middle of the view is the glow and the fog mixed by the
// distance to the point of the floor it shows, out through the exposure
// of an unlit place and the tone curve. Baked meshes work the fog out per
// vertex, which over cells of half a metre must not show against this
// per-pixel sum, even just past the fog's start, where it is furthest off.
TEST_P(LitWindow, FogOnABakedFloorGoesWithTheDistanceToEachPixel) {
  Object* eye = engine->world().CreateObject("Eye");
  Camera& camera = eye->AddComponent<Camera>();
  camera.backgroundColor = {0, 0, 0, 1};
  eye->transform().SetPosition({0, 1.6f, 0});
  eye->transform().SetEulerAngles({35, 0, 0});  // down: the top row meets the floor 18 m away
  Environment& env = engine->world().CreateObject("Environment")->AddComponent<Environment>();
  env.ambientColor = {0, 0, 0, 1};
  env.fog = true;
  env.fogColor = {0.5f, 0.6f, 0.7f, 1};
  env.fogStart = 2;
  env.fogEnd = 14;
  Object* house = engine->world().CreateObject("House");
  house->AddComponent<LightBake>().spacing = 0.5f;
  Object* floor = engine->world().CreateObject("Floor", house);
  floor->transform().SetLocalPosition({0, -0.05f, 8});
  auto& mesh = floor->AddComponent<MeshRenderer>();
  mesh.size = {40, 0.1f, 40};
  mesh.emission = {0.3f, 0.2f, 0.1f, 1};
  platform->renderer().SetRenderScale(1.0f);
  Frame();
  ASSERT_TRUE(mesh.baked);

  const float aspect = static_cast<float>(shot.width) / static_cast<float>(shot.height);
  const float exposure = SceneRenderer::kMaxExposure;  // no light anywhere
  auto lin = [](float v) { return v * v; };
  const float glow[3] = {lin(0.3f), lin(0.2f), lin(0.1f)};
  const float fog[3] = {lin(0.5f), lin(0.6f), lin(0.7f)};
  int mixed = 0;
  for (int y = 0; y < shot.height; y += 4) {
    Ray ray = camera.ViewportPointToRay(
        {0.5f, (static_cast<float>(y) + 0.5f) / static_cast<float>(shot.height)}, aspect);
    float distance = 1.6f / -ray.direction.y;
    float share = std::clamp((distance - 2) / 12, 0.0f, 1.0f);
    mixed += share > 0.1f && share < 0.9f;
    unsigned at = At(shot.width / 2, y);
    for (int c = 0; c < 3; ++c) {
      float x = ToneCurve::Apply((glow[c] + (fog[c] - glow[c]) * share) * exposure);
      int expected = static_cast<int>(std::lround(std::sqrt(x) * 255));
      EXPECT_NEAR(static_cast<int>(at >> (16 - 8 * c) & 0xff), expected, 2)
          << "row " << y << " channel " << c << " at " << distance << " m";
    }
  }
  EXPECT_GT(mixed, 10);  // most rows are part way into the fog
}

INSTANTIATE_TEST_SUITE_P(Contexts, LitWindow, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GLES3" : "GL33"; });

#endif  // NOCTA_RENDER_TESTS

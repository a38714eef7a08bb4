// The screen filters' passes on the GPU, read back: tone shading warm on a
// face turned to the light and cool on one turned away, the edge pass
// darkening an edge, a paper layer shading the picture by its texture, a
// shader's passes in order, and filters that are off leaving the picture
// exactly as the camera drew it.
#ifdef NOCTA_RENDER_TESTS
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>

#include "WindowFixture.h"
#include "engine/core/AssetsFolder.h"
#include "engine/render/FilterChain.h"
#include "engine/render/ScreenFilter.h"
#include "game/filters/DebugUI.h"
#include "game/filters/ToneFilter.h"
#include "game/filters/WaterColorFilter.h"

using namespace nocta;
using namespace nocta::WaterColorFilterSystem;

namespace {

int Channel(unsigned rgb, int c) { return static_cast<int>(rgb >> (16 - 8 * c) & 255); }

struct FilterWindow : test::Window {
  Object* eye = nullptr;
  void SetUp() override {
    test::Window::SetUp();
    if (IsSkipped()) return;
    eye = engine->world().CreateObject("Eye");
    eye->AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    platform->renderer().SetRenderScale(1.0f);
  }
  static std::shared_ptr<const Shader> Load(const char* name) {
    return Shader::Load(ProcessAssets().dir, name);
  }
  // Filters make their material when enabled: fields first, then on.
  template <class F, class Setup>
  F& AddFilter(Setup setup) {
    F& f = eye->AddComponent<F>();
    f.SetEnabled(false);
    setup(f);
    f.SetEnabled(true);
    return f;
  }
  WaterColorFilter& Water(float edgePower, std::vector<WaterColorFilter::PaperData> papers = {}) {
    return AddFilter<WaterColorFilter>([&](WaterColorFilter& w) {
      w.filter = Load("WaterColorFilter");
      w.wobbTex = Texture::Make({});
      w.wobbPower = 0;  // no wobble: pixels stay where they are
      w.edgePower = edgePower;
      w.paperDataset = std::move(papers);
    });
  }
};

// A grey box turned 45° about y, corner towards the eye: its left face
// looks to -x, its right face to +x; the sun shines along +x, so the light
// is towards -x.
TEST_P(FilterWindow, ToneShadingIsWarmTowardsTheLightAndCoolAway) {
  Object* box = Solid("box", {0, 0, 3}, {0.5f, 0.5f, 0.5f, 1});
  box->GetComponent<MeshRenderer>()->size = {1.4f, 1.4f, 1.4f};
  box->transform().SetEulerAngles({0, 45, 0});
  Object* sun = engine->world().CreateObject("Sun");
  sun->transform().SetEulerAngles({0, 90, 0});
  const int left = 80 - 14, right = 80 + 14, mid = 60;
  Frame();
  ASSERT_EQ(At(left, mid), At(right, mid));  // one flat grey without the filter

  AddFilter<ToneFilter>([&](ToneFilter& t) {
    t.filter = Load("ToneFilter");
    t.warm = {0.9f, 0.5f, 0.1f, 0.5f};
    t.cool = {0.1f, 0.4f, 0.9f, 0.5f};
    t.tonePower = 1;
    t.dirLight = sun;
  });
  Frame();
  unsigned l = At(left, mid), r = At(right, mid);
  EXPECT_GT(Channel(l, 0) - Channel(l, 2), 60) << std::hex << l;
  EXPECT_GT(Channel(r, 2) - Channel(r, 0), 60) << std::hex << r;
  EXPECT_EQ(At(4, 4), 0u);  // nothing drawn there: left as it was
}

// White on the left half, black on the right: the edge pass blackens the
// white pixels at the boundary and leaves the rest alone.
TEST_P(FilterWindow, EdgePassDarkensTheEdgeOnly) {
  Object* wall = Solid("white", {-3, 0, 3}, {1, 1, 1, 1});
  wall->GetComponent<MeshRenderer>()->size = {6, 6, 0.1f};
  Frame();
  ScreenImage plain = shot;
  Water(3);
  Frame();
  int edges = 0, inside = 0;
  for (int y = 2; y < shot.height - 2; ++y)
    for (int x = 2; x < shot.width - 2; ++x) {
      auto was = [&](int px, int py) {
        return plain.rgba[(static_cast<size_t>(py) * plain.width + px) * 4];
      };
      if (was(x, y) != 255) continue;
      uint8_t now = shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4];
      bool nextToDark =
          was(x - 1, y) < 128 || was(x + 1, y) < 128 || was(x, y - 1) < 128 || was(x, y + 1) < 128;
      bool farFromDark = was(x - 2, y) == 255 && was(x + 2, y) == 255 && was(x, y - 2) == 255 &&
                         was(x, y + 2) == 255 && !nextToDark;
      if (nextToDark) {
        ++edges;
        EXPECT_LT(now, 64) << x << "," << y;
      } else if (farFromDark) {
        ++inside;
        EXPECT_EQ(now, 255) << x << "," << y;
      }
    }
  EXPECT_GT(edges, 50);
  EXPECT_GT(inside, 1000);
}

// A flat grey picture under one paper layer: each pixel brightened or
// darkened by the texture sampled where the pass tiles it (worked out here
// with the same bilinear, repeating lookup).
TEST_P(FilterWindow, PaperLayerShadesThePictureByItsTexture) {
  Object* wall = Solid("grey", {0, 0, 3}, {0.5f, 0.5f, 0.5f, 1});
  wall->GetComponent<MeshRenderer>()->size = {12, 12, 0.1f};
  Frame();
  const int base = shot.rgba[0];
  WaterColorFilter::PaperData paper;
  paper.paperTex = Texture::Make({.size = 8, .cells = 2, .octaves = 1, .seed = 4, .grey = true});
  paper.paperScale = 1;
  paper.paperPower = 1;
  Water(0, {paper});
  Frame();
  const Texture& t = *paper.paperTex;
  auto texel = [&](int x, int y) {
    x = (x % 8 + 8) % 8;
    y = (y % 8 + 8) % 8;
    return t.rgba()[(static_cast<size_t>(y) * 8 + x) * 4] / 255.0f;
  };
  int lo = 255, hi = 0, worst = 0;
  for (int y = 0; y < shot.height; y += 3)
    for (int x = 0; x < shot.width; x += 3) {
      // Rows of the shot run from the top; texture coordinates from the bottom.
      float u = (x + 0.5f) / shot.height, v = (shot.height - y - 0.5f) / shot.height;
      float tx = u * 8 - 0.5f, ty = v * 8 - 0.5f;
      int x0 = static_cast<int>(std::floor(tx)), y0 = static_cast<int>(std::floor(ty));
      float fx = tx - x0, fy = ty - y0;
      float p = (texel(x0, y0) * (1 - fx) + texel(x0 + 1, y0) * fx) * (1 - fy) +
                (texel(x0, y0 + 1) * (1 - fx) + texel(x0 + 1, y0 + 1) * fx) * fy;
      float expected = base * (1 + (p - 0.5f));
      int got = shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4];
      worst = std::max(worst, static_cast<int>(std::lround(std::abs(got - expected))));
      lo = std::min(lo, got);
      hi = std::max(hi, got);
    }
  EXPECT_LE(worst, 3);
  EXPECT_GT(hi - lo, 20);  // the texture shows
}

// Halves, then adds a quarter: in that order white becomes 0.75, in the
// other it would stay white.
struct TwoPasses : ScreenFilter {
  NOCTA_COMPONENT(TwoPasses)
 public:
  Material m{std::make_shared<const Shader>("TwoPasses", R"(
#pass half
void main() { fragColor = texture(uSource, vUv) * 0.5; }
#pass quarter
void main() { fragColor = texture(uSource, vUv) + vec4(0.25); }
)")};
  void OnRenderImage(FilterContext& c, FilterImage source, FilterImage destination) override {
    c.Blit(source, destination, &m);
  }
};
void TwoPasses::Describe(TypeBuilder<TwoPasses>&) {}

// Borrows two temporaries the size of the picture, as the watercolour
// filter does.
struct TwoTemporaries : ScreenFilter {
  NOCTA_COMPONENT(TwoTemporaries)
 public:
  void OnRenderImage(FilterContext& c, FilterImage source, FilterImage destination) override {
    FilterImage a = c.GetTemporary(source.width, source.height);
    FilterImage b = c.GetTemporary(source.width, source.height);
    c.Blit(source, a, nullptr);
    c.Blit(a, b, nullptr);
    c.Blit(b, destination, nullptr);
    c.ReleaseTemporary(a);
    c.ReleaseTemporary(b);
  }
};
void TwoTemporaries::Describe(TypeBuilder<TwoTemporaries>&) {}

// A window being resized asks for temporaries of a new size every frame:
// the free ones of the old sizes go at once instead of piling up, and a
// steady size reuses what it has.
TEST_P(FilterWindow, TemporariesOfOldSizesGoWhenTheSizeChanges) {
  FilterChain chain;
  auto& filter = eye->AddComponent<TwoTemporaries>();
  const std::vector<ScreenFilter*> filters{&filter};
  auto run = [&](int w, int h) {
    chain.Run(
        filters, chain.Source(w, h), nullptr, [] { glBindFramebuffer(GL_FRAMEBUFFER, 0); }, 0, 0, w,
        h, 0);
  };
  for (int i = 0; i < 20; ++i) run(64 + i, 48 + i);
  EXPECT_EQ(chain.pooledTemporaries(), 2u);
  for (int i = 0; i < 5; ++i) run(160, 120);
  EXPECT_EQ(chain.pooledTemporaries(), 2u);
}

// A shader loaded anew (its scene read again) is compiled anew: the old
// one's programs go once it has stood unused for a while.
TEST_P(FilterWindow, ProgramsOfShadersNoLongerUsedGo) {
  FilterChain chain;
  auto& filter = eye->AddComponent<TwoPasses>();
  const std::vector<ScreenFilter*> filters{&filter};
  auto run = [&] {
    chain.Run(
        filters, chain.Source(32, 24), nullptr, [] { glBindFramebuffer(GL_FRAMEBUFFER, 0); }, 0, 0,
        32, 24, 0);
  };
  for (int load = 0; load < 3; ++load) {
    filter.m = Material(std::make_shared<const Shader>("TwoPasses", R"(
#pass only
void main() { fragColor = texture(uSource, vUv); }
)"));
    for (int i = 0; i < 200; ++i) run();
  }
  EXPECT_EQ(chain.compiledShaders(), 1u);
}

TEST_P(FilterWindow, AllOfAShadersPassesRunInOrder) {
  Solid("white", {0, 0, 3}, {1, 1, 1, 1})->GetComponent<MeshRenderer>()->size = {12, 12, 0.1f};
  eye->AddComponent<TwoPasses>();
  Frame();
  EXPECT_NEAR(Channel(At(80, 60), 0), 191, 1);
}

TEST_P(FilterWindow, FiltersSwitchedOffLeaveThePictureUntouched) {
  Object* box = Solid("box", {0.4f, 0, 3}, {0.9f, 0.6f, 0.3f, 1});
  box->transform().SetEulerAngles({20, 30, 0});
  Frame();
  ScreenImage plain = shot;
  auto& tone = AddFilter<ToneFilter>([&](ToneFilter& t) {
    t.filter = Load("ToneFilter");
    t.warm = {1, 0.5f, 0, 0.5f};
    t.cool = {0, 0.3f, 1, 0.5f};
  });
  WaterColorFilter::PaperData paper;
  paper.paperTex = Texture::Make({.grey = true});
  auto& water = Water(3, {paper});
  water.wobbPower = 0.01f;
  Frame();
  EXPECT_NE(shot.rgba, plain.rgba);
  tone.SetEnabled(false);
  water.SetEnabled(false);
  Frame();
  EXPECT_EQ(shot.rgba, plain.rgba);
}

// The debug window is drawn where its rectangle says (from the top-left),
// over the picture, and nothing else is.
TEST_P(FilterWindow, DebugWindowIsDrawnAtItsPlace) {
  if (GetParam()) GTEST_SKIP() << "debug windows are drawn in desktop OpenGL contexts only";
  Frame();
  ASSERT_EQ(At(40, 120 - 30), 0u);
  eye->AddComponent<DebugUI>();
  Frame();  // a window that sizes itself is measured in its first frame, then shown
  Frame();
  int lit = 0;
  for (int y = 120 - 58; y < 120 - 12; ++y)
    for (int x = 12; x < 88; ++x) lit += At(x, y) != 0;
  EXPECT_GT(lit, 76 * 46 / 2);
  EXPECT_EQ(At(150, 4), 0u);
  EXPECT_EQ(At(4, 4), 0u);
}

// A finger is the debug windows' pointer (ImGui reads only the mouse): a
// tap shorter than a frame on the first switch turns the tone filter off,
// and one on the second the watercolour filter; a finger held on the title
// bar and moved drags the window along.
TEST_P(FilterWindow, ATapOnTheDebugWindowsSwitchesWorksThem) {
  if (GetParam()) GTEST_SKIP() << "debug windows are drawn in desktop OpenGL contexts only";
  auto& tone = AddFilter<ToneFilter>([&](ToneFilter& t) { t.filter = Load("ToneFilter"); });
  auto& water = Water(1);
  auto& ui = eye->AddComponent<DebugUI>();
  Frame();
  Frame();
  auto finger = [](Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x / 160;
    e.tfinger.y = y / 120;
    SDL_PushEvent(&e);
  };
  auto tap = [&](float x, float y) {
    finger(SDL_FINGERDOWN, x, y);
    finger(SDL_FINGERUP, x, y);
  };
  tap(27, 46);  // the first switch's box, from the top-left
  Frame();
  Frame();
  EXPECT_FALSE(tone.isEnabled());
  EXPECT_TRUE(water.isEnabled());
  tap(90, 69);  // the second switch's label
  Frame();
  Frame();
  EXPECT_FALSE(water.isEnabled());
  EXPECT_FALSE(tone.isEnabled()) << "one tap, one switch";

  const DebugRect before = ui.window();
  finger(SDL_FINGERDOWN, 60, 18);  // on the title bar
  Frame();
  for (int i = 1; i <= 4; ++i) {
    finger(SDL_FINGERMOTION, 60 + 5 * i, 18 + 5 * i);
    Frame();
  }
  finger(SDL_FINGERUP, 80, 38);
  Frame();
  Frame();
  EXPECT_NEAR(ui.window().x - before.x, 20, 1);
  EXPECT_NEAR(ui.window().y - before.y, 20, 1);
  EXPECT_TRUE(!tone.isEnabled() && !water.isEnabled()) << "a drag switches nothing";
}

INSTANTIATE_TEST_SUITE_P(Contexts, FilterWindow, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GLES3" : "GL33"; });

}  // namespace

#endif  // NOCTA_RENDER_TESTS

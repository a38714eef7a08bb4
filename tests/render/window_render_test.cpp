// Draws real frames when a display is there (under Xvfb, say) and skips
// itself when it is not, as in headless CI.
#ifdef NOCTA_RENDER_TESTS
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <SDL.h>

#include "WindowFixture.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/LightBake.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace nocta;
using nocta::test::Window;

TEST_P(Window, CamerasMasksTargetsAndTheTwoDLayer) {
  Object* eye = engine->world().CreateObject("Eye");
  auto& cam = eye->AddComponent<Camera>();
  cam.backgroundColor = {0, 0, 1, 1};
  cam.cullingMask = ~(1u << 20);
  // One-sided: it shows only if its front face survives culling.
  Solid("red ahead", {0, 0, 3}, {1, 0, 0, 1}, 0, MeshKind::kQuad);
  Solid("green behind", {0, 0, -3}, {0, 1, 0, 1});
  Solid("yellow, other layer", {0, 0, 2}, {1, 1, 0, 1}, 20);

  // A second camera draws layer 20 into a texture; the 2D layer shows it
  // in the bottom-left corner and a grey box in the top-right one.
  auto image = std::make_shared<RenderTexture>(32, 32);
  Object* modelEye = engine->world().CreateObject("ModelEye");
  auto& mc = modelEye->AddComponent<Camera>();
  mc.cullingMask = 1u << 20;
  mc.depth = -1;
  mc.backgroundColor = {0, 0, 0, 1};
  mc.targetTexture = image;
  platform->renderer().AddOverlay(0, [&](Painter& p) {
    p.DrawImage({0, 0, 20, 20}, *image);
    p.FillRect({p.size().x - 20, p.size().y - 20, 20, 20}, {0.5f, 0.5f, 0.5f, 1});
    p.DrawText({0, 0, p.size().x, 40}, "ノクタ", TextStyle::FromAlignment(4, 30, {}));
  });
  Frame();
  int w = shot.width, h = shot.height;
  EXPECT_EQ(At(w / 2 + 8, h / 2 + 8), 0xff0000u) << "the quad ahead: its front face kept";
  EXPECT_EQ(At(w / 2 - 40, 30), 0x0000ffu) << "background";
  EXPECT_EQ(At(10, 10), 0xffff00u) << "the texture camera's view of layer 20";
  unsigned grey = At(w - 10, h - 10);
  EXPECT_NEAR(static_cast<int>(grey >> 16), 128, 2);
  // The text, centred in the bottom band, leaves white pixels there.
  int bright = 0;
  for (int x = 30; x < w; ++x) bright += At(x, 20) == 0xffffffu;
  EXPECT_GT(bright, 0);
}

// Below scale 1 the 3D view is drawn into a smaller image and stretched
// over the screen, and the 2D layer still draws at the screen's pixels: a
// line one pixel wide stays one pixel wide and exact.
TEST_P(Window, ScaledViewKeepsTheTwoDLayerAtFullResolution) {
  Object* eye = engine->world().CreateObject("Eye");
  eye->AddComponent<Camera>().backgroundColor = {0, 0, 1, 1};
  Solid("red ahead", {0, 0, 3}, {1, 0, 0, 1}, 0, MeshKind::kQuad);
  platform->renderer().SetRenderScale(0.5f);
  platform->renderer().AddOverlay(0, [](Painter& p) {
    p.FillRect({41, 0, 1, p.size().y}, {1, 1, 1, 1});
  });
  Frame();
  EXPECT_EQ(platform->renderer().stats().renderScale, 0.5f);
  int w = shot.width, h = shot.height;
  EXPECT_EQ(At(w / 2 + 8, h / 2 + 8), 0xff0000u) << "the quad, stretched back into place";
  EXPECT_EQ(At(w / 2 - 60, 30), 0x0000ffu) << "background";
  for (int y : {5, h / 2, h - 5}) {
    EXPECT_EQ(At(41, y), 0xffffffu) << y;
    EXPECT_EQ(At(40, y), 0x0000ffu) << y;
    EXPECT_EQ(At(42, y), 0x0000ffu) << y;
  }
  // The 3D view itself is coarser: stretched with filtering, the quad's
  // edge blends into the background, where at full scale it is sharp.
  auto blendedAtEdge = [&] {
    int mixed = 0;
    for (int x = w / 2; x < w; ++x) mixed += At(x, h / 2) != 0xff0000u && At(x, h / 2) != 0x0000ffu;
    return mixed;
  };
  EXPECT_GT(blendedAtEdge(), 0);
  platform->renderer().SetRenderScale(1.0f);
  Frame();
  EXPECT_EQ(platform->renderer().stats().renderScale, 1);
  EXPECT_EQ(blendedAtEdge(), 0);
}

// The 2D layer's batches, each drawn by a program with only what it needs:
// layers over the whole screen between shapes, text and an image keep the
// order they were drawn in.
TEST_P(Window, TwoDLayersKeepTheirOrder) {
  Object* eye = engine->world().CreateObject("Eye");
  auto& cam = eye->AddComponent<Camera>();
  cam.backgroundColor = {0, 0, 1, 1};
  cam.cullingMask = ~(1u << 20);
  Solid("yellow, other layer", {0, 0, 2}, {1, 1, 0, 1}, 20);
  auto image = std::make_shared<RenderTexture>(32, 32);
  Object* modelEye = engine->world().CreateObject("ModelEye");
  auto& mc = modelEye->AddComponent<Camera>();
  mc.cullingMask = 1u << 20;
  mc.depth = -1;
  mc.targetTexture = image;
  platform->renderer().AddOverlay(0, [&](Painter& p) {
    Vec2 s = p.size();
    p.FillRect({0, 0, s.x, s.y}, {1, 0, 0, 0.5f});
    p.FillRect({10, 10, 20, 20}, {1, 1, 1, 1}, 4);
    p.FillRect({40, 10, 20, 20}, {0, 1, 0, 1});
    p.FillRect({0, 0, s.x, s.y}, {0, 0, 0, 0.5f});
    p.DrawImage({s.x - 20, 0, 20, 20}, *image);
    p.DrawText({0, s.y - 40, s.x, 40}, "ノクタ", TextStyle::FromAlignment(4, 30, {}));
  });
  Frame();
  int w = shot.width, h = shot.height;
  auto near = [&](int x, int y, int r, int g, int b) {
    unsigned c = At(x, y);
    int got[3] = {static_cast<int>(c >> 16), static_cast<int>(c >> 8 & 255),
                  static_cast<int>(c & 255)};
    int want[3] = {r, g, b};
    for (int i = 0; i < 3; ++i)
      if (std::abs(got[i] - want[i]) > 2) return false;
    return true;
  };
  EXPECT_TRUE(near(20, 20, 128, 128, 128)) << std::hex << At(20, 20) << " rounded box, dimmed";
  EXPECT_TRUE(near(50, 20, 0, 128, 0)) << std::hex << At(50, 20) << " square box, dimmed";
  EXPECT_TRUE(near(80, 60, 64, 0, 64)) << std::hex << At(80, 60) << " two layers over the view";
  EXPECT_EQ(At(w - 10, 10), 0xffff00u) << "the image, over the layers";
  int white = 0;
  for (int x = 0; x < w; ++x)
    for (int y = h - 40; y < h; ++y) white += At(x, y) == 0xffffffu;
  EXPECT_GT(white, 0) << "the text, over the layers";
}

// Below scale 1, what the screen's cameras leave uncovered is background,
// also after a frame in which a camera covered everything.
TEST_P(Window, ScaledViewClearsWhatNoCameraCovers) {
  Object* eye = engine->world().CreateObject("Eye");
  auto& cam = eye->AddComponent<Camera>();
  cam.backgroundColor = {0, 0, 1, 1};
  platform->renderer().SetRenderScale(0.5f);
  Frame();
  int w = shot.width, h = shot.height;
  EXPECT_EQ(At(w - 10, h / 2), 0x0000ffu);
  cam.viewport = {0, 0, 0.5f, 1};
  Frame();
  EXPECT_EQ(At(10, h / 2), 0x0000ffu);
  EXPECT_EQ(At(w - 10, h / 2), 0x000000u);
}

// Leaving out what walls hide must not change a single pixel: two rooms
// joined by a doorway, furniture on both sides, a lamp in each, seen from
// several places, drawn with and without occlusion culling.
TEST_P(Window, OcclusionCullingLeavesThePictureAsItWas) {
  auto box = [&](const char* name, Vec3 at, Vec3 size, Color c, Pattern pattern = Pattern::kNone) {
    Object* o = Solid(name, at, c);
    auto* m = o->GetComponent<MeshRenderer>();
    m->size = size;
    m->lit = true;
    m->pattern = pattern;
    m->patternScale = 0.3f;
  };
  box("floor", {0, -0.05f, 5}, {8, 0.1f, 10}, {0.5f, 0.35f, 0.2f, 1}, Pattern::kWood);
  box("wall left of the door", {-2.25f, 1.2f, 5}, {3.5f, 2.4f, 0.2f}, {0.6f, 0.5f, 0.6f, 1},
      Pattern::kWallpaper);
  box("wall right of the door", {2.25f, 1.2f, 5}, {3.5f, 2.4f, 0.2f}, {0.6f, 0.5f, 0.6f, 1},
      Pattern::kWallpaper);
  for (int i = 0; i < 12; ++i)
    box("behind", {-3.5f + 0.6f * i, 0.3f + 0.1f * (i % 3), 7.5f + 0.3f * (i % 4)},
        {0.4f, 0.6f, 0.4f}, {0.2f + 0.06f * i, 0.4f, 0.8f - 0.05f * i, 1});
  box("in front", {1.2f, 0.4f, 3}, {0.8f, 0.8f, 0.8f}, {0.8f, 0.8f, 0.2f, 1});
  for (float z : {2.5f, 8.0f}) {
    Object* lamp = engine->world().CreateObject("lamp");
    lamp->transform().SetPosition({0, 2, z});
    auto& l = lamp->AddComponent<Light>();
    l.range = 6;
    l.intensity = 2;
  }
  Object* eye = engine->world().CreateObject("Eye");
  eye->AddComponent<Camera>().backgroundColor = {0.1f, 0.1f, 0.2f, 1};
  struct View {
    Vec3 at, euler;
  };
  const View views[] = {{{0, 1.6f, 0.5f}, {10, 0, 0}},   // through the doorway
                        {{1.5f, 1.6f, 1}, {5, 15, 0}},   // mostly at the wall
                        {{-3, 1.0f, 4.6f}, {0, 60, 0}},  // along the wall, close
                        {{0, 1.6f, 5}, {20, 0, 0}}};     // standing in the doorway
  platform->renderer().SetRenderScale(1.0f);
  int culledSomewhere = 0;
  for (const View& v : views) {
    eye->transform().SetPosition(v.at);
    eye->transform().SetEulerAngles(v.euler);
    platform->renderer().SetOcclusionCulling(false);
    Frame();
    ScreenImage all = shot;
    int allDraws = platform->renderer().stats().drawCalls;
    platform->renderer().SetOcclusionCulling(true);
    Frame();
    culledSomewhere += platform->renderer().stats().drawCalls < allDraws;
    size_t differing = 0;
    for (size_t i = 0; i < shot.rgba.size(); ++i) differing += shot.rgba[i] != all.rgba[i];
    EXPECT_EQ(differing, 0u) << "view from " << v.at.x << ", " << v.at.z;
  }
  EXPECT_GT(culledSomewhere, 0);
}

// Two rooms of a baked house, furniture turned off the world's axes,
// tiled boxes of one colour and plain ones of several, which join into
// batches: the batches' few draws give the picture the members give one
// by one (the tiles where they lie on each box, the colours and the light).
TEST_P(Window, StaticBatchesDrawTheMembersPicture) {
  World& world = engine->world();
  world.CreateObject("Environment")->AddComponent<Environment>().ambientColor = {0.2f, 0.2f, 0.25f,
                                                                                 1};
  Object* house = world.CreateObject("House");
  house->AddComponent<LightBake>();
  auto box = [&](Object* room, Vec3 at, Vec3 size, float yaw, Color c, Pattern pattern) {
    Object* o = world.CreateObject("box", room);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalEulerAngles({0, yaw, 0});
    auto& m = o->AddComponent<MeshRenderer>();
    m.size = size;
    m.color = c;
    m.pattern = pattern;
    m.patternColor = {0.2f, 0.15f, 0.1f, 1};
    m.patternScale = 0.3f;
  };
  for (int r = 0; r < 2; ++r) {
    Object* room = world.CreateObject(r ? "East" : "West", house);
    float x = r ? 2.5f : -2.5f;
    box(room, {x, -0.05f, 4}, {4.8f, 0.1f, 8}, 0, {0.5f, 0.35f, 0.2f, 1}, Pattern::kWood);
    box(room, {x + 0.3f, 1.2f, 7.7f}, {4, 2.4f, 0.2f}, 8, {0.6f, 0.5f, 0.6f, 1},
        Pattern::kWallpaper);
    box(room, {x + (r ? 2.2f : -2.2f), 1.2f, 4.2f}, {0.2f, 2.4f, 6}, 90 + 5 * r,
        {0.6f, 0.5f, 0.6f, 1}, Pattern::kWallpaper);
    // Tiled ones of one colour, plain ones of several (their colours go
    // into their batch's light).
    for (int i = 0; i < 6; ++i)
      box(room, {x - 1.6f + 0.65f * i, 0.3f, 5.5f - 0.4f * i}, {0.5f, 0.6f, 0.4f}, 20.0f * i,
          i % 2 ? Color{0.2f + 0.25f * i / 2, 0.7f, 0.5f - 0.2f * i / 2, 1}
                : Color{0.3f, 0.5f, 0.7f, 1},
          i % 2 ? Pattern::kNone : Pattern::kTiles);
    Object* lamp = world.CreateObject("lamp", room);
    lamp->transform().SetLocalPosition({x, 2, 4});
    auto& l = lamp->AddComponent<Light>();
    l.range = 6;
    l.intensity = 2;
  }
  Object* eye = world.CreateObject("Eye");
  eye->AddComponent<Camera>().backgroundColor = {0.1f, 0.1f, 0.2f, 1};
  eye->transform().SetPosition({0.3f, 1.6f, 0.2f});
  eye->transform().SetEulerAngles({12, 10, 0});
  platform->renderer().SetRenderScale(1.0f);
  Frame();  // the bake runs in the first frame
  platform->renderer().SetStaticBatching(false);
  Frame();
  ScreenImage alone = shot;
  int aloneDraws = platform->renderer().stats().drawCalls;
  platform->renderer().SetStaticBatching(true);
  Frame();
  // Per room: its floor and its two walls alone (big meshes stay out of
  // batches; a floor, cut into parts, comes as the runs of them in view,
  // one run where only a few hidden triangles part two), its tiled boxes,
  // its plain ones.
  EXPECT_EQ(platform->renderer().stats().drawCalls, 11);
  EXPECT_GT(aloneDraws, 12);
  // Vertices placed on the processor rather than by the shader may round
  // an edge pixel the other way; anything more is a different picture.
  size_t differing = 0;
  for (size_t i = 0; i < shot.rgba.size(); i += 4) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(shot.rgba[i + c] - alone.rgba[i + c]));
    differing += d > 4;
  }
  EXPECT_LE(differing, shot.rgba.size() / 4 / 200) << "of " << shot.rgba.size() / 4;
}

// Under an interface that lets through less than Renderer::kHiddenShare
// of the picture, the screen's cameras are left out and it is black;
// under one that lets more through, the camera draws as ever.
TEST_P(Window, CamerasUnderAnAlmostOpaqueInterfaceAreLeftOut) {
  UiRenderer ui(engine->ui(), platform->renderer());
  Object* eye = engine->world().CreateObject("Eye");
  eye->AddComponent<Camera>().backgroundColor = {1, 0, 0, 1};
  Object* canvas = engine->world().CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  Object* shade = engine->world().CreateObject("Shade", canvas);
  auto& r = shade->AddComponent<RectTransform>();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  Image& image = shade->AddComponent<Image>();
  platform->renderer().SetRenderScale(1.0f);
  for (float alpha : {0.9f, 0.99f}) {
    image.color = {0, 0, 0, alpha};
    Frame();
    bool drawn = alpha < 1 - Renderer::kHiddenShare;
    EXPECT_EQ(platform->renderer().stats().cameras, drawn ? 1 : 0) << alpha;
    // A tenth of the red background shows through, or nothing.
    EXPECT_NEAR(static_cast<int>(At(80, 60) >> 16), drawn ? 25 : 0, 1) << alpha;
    EXPECT_EQ(At(80, 60) & 0xffffu, 0u);
  }
}

// A reset graphics device, as SDL reports it: the context is made anew and
// everything on the GPU again from what the engine keeps (meshes, the
// shaders, a camera's target texture, the scaled view, the glyph atlas),
// so the next frame is the same picture in a new context.
TEST_P(Window, AResetDeviceDrawsTheSamePictureInANewContext) {
  Object* eye = engine->world().CreateObject("Eye");
  eye->AddComponent<Camera>().backgroundColor = {0, 0, 1, 1};
  eye->GetComponent<Camera>()->cullingMask = ~(1u << 20);
  Solid("red ahead", {0, 0, 3}, {1, 0, 0, 1}, 0, MeshKind::kQuad);
  Solid("yellow, other layer", {0, 0, 2}, {1, 1, 0, 1}, 20);
  auto image = std::make_shared<RenderTexture>(32, 32);
  auto& mc = engine->world().CreateObject("ModelEye")->AddComponent<Camera>();
  mc.cullingMask = 1u << 20;
  mc.depth = -1;
  mc.targetTexture = image;
  platform->renderer().SetRenderScale(0.5f);
  platform->renderer().AddOverlay(0, [&](Painter& p) {
    p.DrawImage({0, 0, 20, 20}, *image);
    p.DrawText({0, 0, p.size().x, 40}, "ノクタ", TextStyle::FromAlignment(4, 30, {}));
  });
  Frame();
  const ScreenImage before = shot;
  const uint64_t context = GpuContext::current();
  ASSERT_EQ(At(10, 10), 0xffff00u);

  SDL_Event reset{};
  reset.type = SDL_RENDER_DEVICE_RESET;
  SDL_PushEvent(&reset);
  Frame();
  EXPECT_NE(GpuContext::current(), context) << "a new context";
  EXPECT_FALSE(platform->renderer().contextLost());
  EXPECT_TRUE(shot.rgba == before.rgba) << "the same picture";
  EXPECT_EQ(At(10, 10), 0xffff00u) << "the target texture made again";
}

INSTANTIATE_TEST_SUITE_P(Contexts, Window, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GLES3" : "GL33"; });

#endif  // NOCTA_RENDER_TESTS

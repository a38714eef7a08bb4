// A room built in code, drawn in a window for a number of frames, then saved
// as a PNG: a check of the window, renderer and text backends together, and
// the source of their speed figures.
//
//   render_demo [--frames N] [--out FILE.png] [--no-vsync] [--gles]
//               [--strings N] [--hidden]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/Median.h"
#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/FontLocator.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenFilter.h"

namespace nocta {
namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point kProcessStart = Clock::now();

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Darkens the corners a little: the filter path's own check.
class Vignette : public ScreenFilter {
  NOCTA_COMPONENT(Vignette)
 public:
  void OnRenderImage(FilterContext& c, FilterImage source, FilterImage destination) override {
    c.Blit(source, destination, &material_);
  }

 private:
  Material material_{std::make_shared<const Shader>("Vignette", R"(
void main() {
  vec4 c = texture(uSource, vUv);
  vec2 d = vUv - 0.5;
  fragColor = vec4(c.rgb * (1.0 - dot(d, d) * 1.1), c.a);
}
)")};
};
void Vignette::Describe(TypeBuilder<Vignette>&) {}

// A turning object (the model the game-over screen shows).
class Turn : public Component {
  NOCTA_COMPONENT(Turn)
 public:
  void Update() override {
    transform().SetLocalEulerAngles({0, static_cast<float>(service<Time>().time) * 60, 0});
  }
};
void Turn::Describe(TypeBuilder<Turn>&) {}

struct Look {
  Color color{0.8f, 0.8f, 0.8f, 1};
  Pattern pattern = Pattern::kNone;
  Color second{0.5f, 0.5f, 0.5f, 1};
  float scale = 1;
  Color emission{0, 0, 0, 1};
  bool lit = true;
};

Color Hex(unsigned rgb, float a = 1) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

Object* Shape(Object* parent, const char* name, MeshKind kind, Vec3 at, Vec3 size, const Look& look,
              Vec3 euler = {}, int segments = 16) {
  Object* o = parent->world().CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalEulerAngles(euler);
  auto& r = o->AddComponent<MeshRenderer>();
  r.mesh = kind;
  r.size = size;
  r.segments = segments;
  r.color = look.color;
  r.pattern = look.pattern;
  r.patternColor = look.second;
  r.patternScale = look.scale;
  r.emission = look.emission;
  r.lit = look.lit;
  return o;
}

Object* Box(Object* p, const char* n, Vec3 at, Vec3 size, const Look& l, Vec3 e = {}) {
  return Shape(p, n, MeshKind::kBox, at, size, l, e);
}

void AddLight(Object* parent, const char* name, Vec3 at, LightType type, Color c, float intensity,
              float range, Vec3 euler = {}) {
  Object* o = parent->world().CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalEulerAngles(euler);
  auto& l = o->AddComponent<Light>();
  l.type = type;
  l.color = c;
  l.intensity = intensity;
  l.range = range;
}

// A wall along x (facing ±z) or z (facing ±x), from `from` to `to` on the
// floor, with a wainscot of wood panels and a rail on its room side.
void Wall(Object* room, const char* name, Vec3 from, Vec3 to, Vec3 inward, float height,
          const Look& paper, const Look& panel, const Look& rail) {
  Vec3 mid = (from + to) * 0.5f;
  Vec3 along = to - from;
  float len = along.Length();
  bool alongX = std::fabs(along.x) > std::fabs(along.z);
  auto sized = [&](float l, float h, float t) { return alongX ? Vec3{l, h, t} : Vec3{t, h, l}; };
  Box(room, name, mid + Vec3{0, height * 0.5f, 0} - inward * 0.1f, sized(len, height, 0.2f), paper);
  Box(room, "Wainscot", mid + Vec3{0, 0.45f, 0} + inward * 0.02f, sized(len, 0.9f, 0.04f), panel);
  Box(room, "Rail", mid + Vec3{0, 0.92f, 0} + inward * 0.04f, sized(len, 0.06f, 0.08f), rail);
  Box(room, "Skirting", mid + Vec3{0, 0.06f, 0} + inward * 0.05f, sized(len, 0.12f, 0.06f), rail);
}

void BuildRoom(World& w, std::shared_ptr<RenderTexture> modelImage) {
  Object* room = w.CreateObject("Room");
  auto& env = room->AddComponent<Environment>();
  env.ambientColor = Hex(0x1c1f2e);
  env.fog = true;
  env.fogColor = Hex(0x0b0e18);
  env.fogStart = 2.5f;
  env.fogEnd = 16;

  Look paper{Hex(0x5c4f6a), Pattern::kWallpaper, Hex(0x7a6c84), 0.35f};
  Look panel{Hex(0x4a2e1c), Pattern::kWood, Hex(0x2e1a0e), 0.18f};
  Look rail{Hex(0x2c1a10)};
  Look floor{Hex(0x6b4326), Pattern::kWood, Hex(0x3d2412), 0.2f};
  Look plaster{Hex(0x3a3a44)};
  Look darkWood{Hex(0x3b2414), Pattern::kWood, Hex(0x24140a), 0.12f};
  Look lightWood{Hex(0x8a5a34), Pattern::kWood, Hex(0x5a361c), 0.1f};

  const float H = 2.8f;
  Box(room, "Floor", {0, -0.05f, 3}, {6.4f, 0.1f, 6.4f}, floor);
  Box(room, "Ceiling", {0, H + 0.05f, 3}, {6.4f, 0.1f, 6.4f}, plaster);
  Wall(room, "WallLeft", {-3, 0, 0}, {-3, 0, 6}, {1, 0, 0}, H, paper, panel, rail);
  Wall(room, "WallRight", {3, 0, 0}, {3, 0, 6}, {-1, 0, 0}, H, paper, panel, rail);
  // The back wall is cut around a window (x -0.7 ... 0.7, y 1.0 ... 2.2).
  Box(room, "BackLeft", {-1.85f, H / 2, 6.1f}, {2.3f, H, 0.2f}, paper);
  Box(room, "BackRight", {1.85f, H / 2, 6.1f}, {2.3f, H, 0.2f}, paper);
  Box(room, "BackBelow", {0, 0.5f, 6.1f}, {1.4f, 1.0f, 0.2f}, paper);
  Box(room, "BackAbove", {0, 2.5f, 6.1f}, {1.4f, 0.6f, 0.2f}, paper);
  Box(room, "BackWainscot", {0, 0.45f, 5.98f}, {6, 0.9f, 0.04f}, panel);
  Box(room, "BackRail", {0, 0.92f, 5.96f}, {6, 0.06f, 0.08f}, rail);
  Look frame{Hex(0xd8d2c4)};
  Box(room, "Sill", {0, 0.98f, 5.95f}, {1.6f, 0.05f, 0.18f}, frame);
  Box(room, "FrameTop", {0, 2.2f, 6.0f}, {1.5f, 0.06f, 0.1f}, frame);
  Box(room, "FrameL", {-0.72f, 1.6f, 6.0f}, {0.06f, 1.2f, 0.1f}, frame);
  Box(room, "FrameR", {0.72f, 1.6f, 6.0f}, {0.06f, 1.2f, 0.1f}, frame);
  Box(room, "MullionV", {0, 1.6f, 6.0f}, {0.04f, 1.2f, 0.06f}, frame);
  Box(room, "MullionH", {0, 1.6f, 6.0f}, {1.4f, 0.04f, 0.06f}, frame);
  // The night outside: a sky, the moon, a pane with a little glow.
  Look sky{Hex(0x141d3a), Pattern::kNone, {}, 1, Hex(0x101a38), false};
  Box(room, "Sky", {0, 1.6f, 7.5f}, {6, 4, 0.1f}, sky);
  Shape(room, "Moon", MeshKind::kSphere, {0.3f, 1.9f, 7.3f}, {0.35f, 0.35f, 0.35f},
        {Hex(0xe8ecff), Pattern::kNone, {}, 1, Hex(0xc8d4ff), false});
  Shape(room, "Pane", MeshKind::kQuad, {0, 1.6f, 6.05f}, {1.4f, 1.2f, 1},
        {Hex(0x9fb4ff, 0.18f), Pattern::kNone, {}, 1, Hex(0x1a2448)});
  // Moonlight falling in: a faint shaft and cool light on the floor.
  Box(room, "MoonShaft", {0, 0.9f, 4.9f}, {1.3f, 0.02f, 2.2f},
      {Hex(0x8fa6ff, 0.10f), Pattern::kNone, {}, 1, Hex(0x22305a), false});
  AddLight(room, "Moonlight", {0, 3, 8}, LightType::kDirectional, Hex(0x7f95d6), 0.55f, 0,
           {35, 180, 0});
  AddLight(room, "MoonPool", {0, 1.5f, 5.5f}, LightType::kPoint, Hex(0x8ea4ff), 2.2f, 5.0f);

  // A side table with a warm lamp.
  Object* lamp = w.CreateObject("Lamp", room);
  lamp->transform().SetLocalPosition({-2.2f, 0, 4.6f});
  Box(lamp, "Table", {0, 0.6f, 0}, {0.7f, 0.05f, 0.5f}, darkWood);
  for (float x : {-0.3f, 0.3f})
    for (float z : {-0.2f, 0.2f})
      Shape(lamp, "Leg", MeshKind::kCylinder, {x, 0.29f, z}, {0.05f, 0.58f, 0.05f}, darkWood, {},
            8);
  Shape(lamp, "Base", MeshKind::kCylinder, {0, 0.66f, 0}, {0.18f, 0.06f, 0.18f}, {Hex(0x8c6a3a)});
  Shape(lamp, "Stem", MeshKind::kCylinder, {0, 0.85f, 0}, {0.03f, 0.36f, 0.03f}, {Hex(0x8c6a3a)});
  Shape(lamp, "Shade", MeshKind::kCylinder, {0, 1.12f, 0}, {0.42f, 0.28f, 0.42f},
        {Hex(0xf2c67e), Pattern::kNone, {}, 1, Hex(0xd08a3a)}, {}, 12);
  AddLight(lamp, "LampLight", {0, 1.1f, 0}, LightType::kPoint, Hex(0xffb066), 2.6f, 6.5f);

  // A table and two chairs in the middle of the room.
  Object* table = w.CreateObject("DiningTable", room);
  table->transform().SetLocalPosition({0.4f, 0, 3.4f});
  table->transform().SetLocalEulerAngles({0, 15, 0});
  Box(table, "Top", {0, 0.74f, 0}, {1.4f, 0.06f, 0.8f}, lightWood);
  for (float x : {-0.62f, 0.62f})
    for (float z : {-0.32f, 0.32f})
      Box(table, "Leg", {x, 0.36f, z}, {0.06f, 0.72f, 0.06f}, lightWood);
  Shape(table, "Candle", MeshKind::kCylinder, {0.2f, 0.85f, 0}, {0.06f, 0.16f, 0.06f},
        {Hex(0xf4ecd8), Pattern::kNone, {}, 1, Hex(0x3a2a10)}, {}, 8);
  Shape(table, "Flame", MeshKind::kCapsule, {0.2f, 0.96f, 0}, {0.025f, 0.06f, 0.025f},
        {Hex(0xffd27a), Pattern::kNone, {}, 1, Hex(0xffb040), false}, {}, 8);
  AddLight(table, "CandleLight", {0.2f, 1.0f, 0}, LightType::kPoint, Hex(0xff9a4a), 0.7f, 2.5f);
  for (float side : {-1.0f, 1.0f}) {
    Object* chair = w.CreateObject("Chair", table);
    chair->transform().SetLocalPosition({side * 0.35f, 0, -0.7f});
    chair->transform().SetLocalEulerAngles({0, side * 10, 0});
    Box(chair, "Seat", {0, 0.45f, 0}, {0.45f, 0.05f, 0.45f}, darkWood);
    Box(chair, "Back", {0, 0.75f, -0.2f}, {0.45f, 0.55f, 0.04f}, darkWood);
    for (float x : {-0.2f, 0.2f})
      for (float z : {-0.2f, 0.2f})
        Box(chair, "Leg", {x, 0.22f, z}, {0.04f, 0.44f, 0.04f}, darkWood);
  }

  // A bookshelf against the right wall, a wardrobe, a rug and a vase.
  Object* shelf = w.CreateObject("Bookshelf", room);
  shelf->transform().SetLocalPosition({2.75f, 0, 3.5f});
  shelf->transform().SetLocalEulerAngles({0, 90, 0});
  Box(shelf, "Frame", {0, 1.0f, 0}, {1.2f, 2.0f, 0.35f}, darkWood);
  const unsigned spines[] = {0x7a2a22, 0x2a4a6a, 0x5a6a2a, 0x8a6a2a, 0x4a2a5a, 0x2a5a4a};
  for (int row = 0; row < 4; ++row) {
    Box(shelf, "Board", {0, 0.25f + row * 0.45f, -0.19f}, {1.1f, 0.03f, 0.02f}, lightWood);
    for (int b = 0; b < 9; ++b) {
      float hgt = 0.26f + 0.05f * ((b * 7 + row * 3) % 4);
      Box(shelf, "Book", {-0.48f + b * 0.11f, 0.27f + row * 0.45f + hgt / 2, -0.2f},
          {0.08f, hgt, 0.24f}, {Hex(spines[(b + row * 2) % 6])});
    }
  }
  Box(room, "Wardrobe", {-2.55f, 1.05f, 1.6f}, {0.8f, 2.1f, 1.3f}, darkWood);
  Box(room, "Rug", {0.4f, 0.01f, 3.3f}, {2.4f, 0.02f, 1.6f},
      {Hex(0x6a2630), Pattern::kTiles, Hex(0x3a1218), 0.4f});
  Shape(room, "Vase", MeshKind::kSphere, {-2.0f, 0.74f, 4.5f}, {0.18f, 0.18f, 0.18f},
        {Hex(0x3a6a8a)}, {}, 10);

  // The main camera, with a screen filter.
  Object* eye = w.CreateObject("MainCamera");
  eye->transform().SetPosition({0.9f, 1.6f, 0.45f});
  eye->transform().SetEulerAngles({9, -8, 0});
  auto& cam = eye->AddComponent<Camera>();
  cam.fieldOfView = 62;
  cam.backgroundColor = env.fogColor;
  cam.cullingMask = ~(1u << 20);
  eye->AddComponent<Vignette>();

  // A pale figure on a layer of its own, drawn by its own camera into a
  // texture the 2D layer shows (as the game-over screen will).
  Object* stage = w.CreateObject("ModelStage");
  stage->transform().SetPosition({5, 0, 0});
  Object* figure = Shape(stage, "Figure", MeshKind::kCapsule, {0, 1.0f, 0}, {0.5f, 1.9f, 0.5f},
                         {Hex(0xd8d4cc)}, {}, 12);
  figure->SetLayer(20);
  figure->AddComponent<Turn>();
  Object* mask = Shape(figure, "Mask", MeshKind::kBox, {0, 0.6f, -0.24f}, {0.3f, 0.36f, 0.05f},
                       {Hex(0xf4f0e8), Pattern::kNone, {}, 1, Hex(0x202020)});
  mask->SetLayer(20);
  Object* figureLight = w.CreateObject("FigureLight", stage);
  figureLight->transform().SetLocalPosition({0.8f, 1.8f, -1.5f});
  figureLight->SetLayer(20);
  auto& fl = figureLight->AddComponent<Light>();
  fl.color = Hex(0xffe0c0);
  fl.intensity = 2;
  fl.range = 5;
  Object* modelEye = w.CreateObject("ModelCamera");
  modelEye->transform().SetPosition({5, 1.1f, -2.6f});
  auto& mc = modelEye->AddComponent<Camera>();
  mc.depth = -1;
  mc.cullingMask = 1u << 20;
  mc.backgroundColor = {0.05f, 0.02f, 0.03f, 1};
  mc.fieldOfView = 50;
  mc.targetTexture = std::move(modelImage);
}

struct Args {
  int frames = 240;
  std::string out = "render_demo.png";
  bool vsync = true, gles = false, hidden = false;
  int strings = 30;
};

Args Parse(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    std::string s = argv[i];
    auto next = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
    if (s == "--frames")
      a.frames = std::max(1, std::atoi(next().c_str()));
    else if (s == "--out")
      a.out = next();
    else if (s == "--no-vsync")
      a.vsync = false;
    else if (s == "--gles")
      a.gles = true;
    else if (s == "--hidden")
      a.hidden = true;
    else if (s == "--strings")
      a.strings = std::max(0, std::atoi(next().c_str()));
    else {
      std::fprintf(stderr, "render_demo: unknown option %s\n", s.c_str());
      std::exit(2);
    }
  }
  return a;
}

int Run(const Args& args) {
  EngineOptions eo;
  eo.headless = false;
  Engine engine(eo);
  engine.SetProfiling(true);
  WindowOptions wo;
  wo.title = "nocta render demo";
  wo.vsync = args.vsync;
  wo.gles = args.gles;
  wo.hidden = args.hidden;
  SdlPlatform platform(engine, wo);
  engine.SetPlatform(&platform);
  std::printf("%s, vsync %s\n", platform.window().Describe().c_str(),
              platform.window().vsync() == VsyncMode::kOff        ? "off"
              : platform.window().vsync() == VsyncMode::kAdaptive ? "adaptive"
                                                                  : "on");

  auto modelImage = std::make_shared<RenderTexture>(256, 384);
  BuildRoom(engine.world(), modelImage);

  std::vector<double> textMs;
  platform.renderer().AddOverlay(0, [&](Painter& p) {
    auto t0 = Clock::now();
    Vec2 s = p.size();
    TextStyle title = TextStyle::FromAlignment(4, 96, Hex(0xe0483c));
    p.DrawText({0, s.y * 0.52f, s.x, s.y * 0.3f}, "脱出 失敗", title);
    TextStyle name = TextStyle::FromAlignment(1, 56, Hex(0xf0eadc));
    p.DrawText({0, s.y * 0.36f, s.x, s.y * 0.14f}, "ノクタ", name);
    // A panel with a rounded outline, a button and a turning model.
    Rect panel{s.x - 300, 40, 260, 400};
    p.FillRect(panel, {0.04f, 0.03f, 0.05f, 0.75f}, 18);
    p.StrokeRect(panel, Hex(0xc8a060), 3, 18);
    p.PushClip({panel.x + 10, panel.y + 70, panel.w - 20, panel.h - 80});
    p.DrawImage({panel.x + 10, panel.y + 70, panel.w - 20, panel.h - 80}, *modelImage);
    p.PopClip();
    Rect button{panel.x + 30, panel.y + 14, panel.w - 60, 46};
    p.FillRect(button, Hex(0x8a2a24), 23);
    p.DrawText(button, "つづける", TextStyle::FromAlignment(4, 28, {1, 1, 1, 1}));
    TextStyle small = TextStyle::FromAlignment(0, 24, Hex(0xd8d0c0));
    p.DrawText({40, 40, 560, 110},
               "<color=orange>鍵</color>を見つけた。金庫の番号は<color=#7fd4ff>三つの数字</color>"
               "の和です。Find the key before the hunter finds you.",
               small);
    // The cost of many short strings once their glyphs are in the atlas.
    TextStyle tiny = TextStyle::FromAlignment(0, 18, {0.8f, 0.8f, 0.8f, 0.5f});
    for (int i = 0; i < args.strings; ++i)
      p.DrawText({40 + (i % 3) * 140.0f, s.y - 40 - (i / 3) * 22.0f, 140, 22},
                 i % 2 ? "日記 No." + std::to_string(i) : "Item " + std::to_string(i), tiny);
    textMs.push_back(Ms(Clock::now() - t0));
  });

  std::vector<double> cpuMs, frameMs, threadMs, gatherMs, camerasMs, overlayMs;
  double firstFrameMs = 0;
  auto last = Clock::now();
  for (int f = 0; f < args.frames && !platform.quitRequested(); ++f) {
    auto now = Clock::now();
    float dt = f == 0 ? 1 / 60.0f : static_cast<float>(Ms(now - last) / 1000);
    last = now;
    if (f + 1 == args.frames)
      platform.CaptureNextFrame([&](const ScreenImage& img) {
        if (!ScreenCapture::WritePng(args.out, img))
          std::fprintf(stderr, "render_demo: cannot write %s\n", args.out.c_str());
      });
    double cpu0 = SdlPlatform::ThreadCpuSeconds();
    engine.Frame(dt);
    double cpu = SdlPlatform::ThreadCpuSeconds() - cpu0;
    if (f == 0) firstFrameMs = Ms(Clock::now() - kProcessStart);
    if (f >= 10) {  // past the first frames, which fill the atlas and mesh cache
      cpuMs.push_back((engine.profile().total - platform.presentSeconds()) * 1000);
      frameMs.push_back(Ms(Clock::now() - now));
      // Processor time of this thread in the frame, less what presenting
      // cost it: our code and the driver's work on our behalf, no waits.
      threadMs.push_back((cpu - platform.presentCpuSeconds()) * 1000);
      const RenderStats& rs = platform.renderer().stats();
      gatherMs.push_back(rs.gatherSeconds * 1000);
      camerasMs.push_back(rs.camerasSeconds * 1000);
      overlayMs.push_back(rs.overlaySeconds * 1000);
    }
  }
  const RenderStats& st = platform.renderer().stats();
  double meanFrame = 0;
  for (double m : frameMs) meanFrame += m;
  meanFrame = frameMs.empty() ? 0 : meanFrame / frameMs.size();
  textMs.erase(textMs.begin(), textMs.begin() + std::min<size_t>(10, textMs.size()));
  // cpu: this thread's processor time per frame without presenting (our
  // code plus the driver's work for it); wall: the same stretch by the
  // clock, which also holds waits for the rasteriser to finish an image.
  std::printf("frames %d fps %.1f cpu_ms_median %.3f wall_ms_median %.3f first_frame_ms %.1f\n",
              args.frames, meanFrame > 0 ? 1000 / meanFrame : 0, Median(threadMs), Median(cpuMs),
              firstFrameMs);
  std::printf(
      "text_ms_median %.3f (%d short strings and 5 more) gather_ms %.3f cameras_ms %.3f "
      "overlay_ms %.3f\n",
      Median(textMs), args.strings, Median(gatherMs), Median(camerasMs), Median(overlayMs));
  std::printf("cameras %d draw_calls %d triangles %d meshes %zu glyphs %zu\n", st.cameras,
              st.drawCalls, st.triangles, st.meshes, st.glyphs);
  std::printf("wrote %s\n", args.out.c_str());
  return 0;
}

}  // namespace
}  // namespace nocta

int main(int argc, char** argv) {
  nocta::Args args = nocta::Parse(argc, argv);
  try {
    return nocta::Run(args);
  } catch (const nocta::FontError& e) {
    std::fprintf(stderr, "render_demo: %s\n", e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "render_demo: %s\n", e.what());
  }
  return 1;
}

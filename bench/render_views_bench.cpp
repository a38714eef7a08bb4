// The stage drawn in a window from set places, at the automatic render
// scale (0) and at full scale (100): the second argument. The player's own
// camera is switched off and a copy of it stands at the view, so the game
// runs as in play and only the eye moves. Time is the wall time of a frame
// (vsync off); fps is its inverse. Run under Xvfb, pinned to the cores to
// measure (taskset -c 0,1).
//   0 the start room, from where the player starts
//   1 over the hall from the start room's doorway
//   2 across the ground floor: from the hall's south-east corner towards
//     the gallery's arch and the library's door, the doors open
//   3 as 1, with the hunter's figure standing in the hall
//   4 as 0, with the intro's chat still open over the view (every other
//     view closes it first)
// With NOCTA_VIEW_SHOTS set to a folder, each run also saves its view there
// as view<V>_<scale>.png, to check the place and compare pictures.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/StageWindow.h"
#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"

using namespace nocta;

namespace {

struct View {
  Vec3 eye, euler;
};
constexpr View kViews[] = {{{9.5f, 1.65f, 5.5f}, {0, 270, 0}},
                           {{5.7f, 1.65f, 5.55f}, {5, 270, 0}},
                           {{5.5f, 1.65f, 0.6f}, {5, 315, 0}},
                           {{5.7f, 1.65f, 5.55f}, {5, 270, 0}},
                           {{9.5f, 1.65f, 5.5f}, {0, 270, 0}}};

// Doors stand open for the views through them: their leaves out of the way.
void OpenDoors(World& world) {
  for (const char* leaf :
       {"/House/StartRoom/Door/Hinge/Leaf", "/House/Living/Door/Hinge/Leaf",
        "/House/Library/HallDoor/Hinge/Leaf", "/House/Library/GalleryDoor/Hinge/Leaf"})
    if (Object* o = world.Find(leaf)) o->SetActive(false);
}

}  // namespace

static void BM_Stage1View(benchmark::State& state) {
  StageWindow w(static_cast<float>(state.range(1)) / 100);
  if (!w.error.empty()) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  Engine& engine = w.engine;
  SdlPlatform* platform = w.platform.get();
  int view = static_cast<int>(state.range(0));
  engine.scenes().LoadNow("Stage1");
  engine.Frame(1.0f / 60);

  Object* player = engine.world().Find("/Player/Camera");
  auto* own = player ? player->GetComponent<Camera>() : nullptr;
  if (!own) {
    state.SkipWithError("no player camera");
    return;
  }
  Object* eye = engine.world().CreateObject("BenchEye");
  auto& cam = eye->AddComponent<Camera>();
  cam.fieldOfView = own->fieldOfView;
  cam.nearClip = own->nearClip;
  cam.farClip = own->farClip;
  cam.depth = own->depth;
  cam.clearFlags = own->clearFlags;
  cam.backgroundColor = own->backgroundColor;
  cam.cullingMask = own->cullingMask;
  own->SetEnabled(false);
  eye->transform().SetPosition(kViews[view].eye);
  eye->transform().SetEulerAngles(kViews[view].euler);
  if (view >= 1 && view <= 3) OpenDoors(engine.world());
  if (Object* intro = engine.world().Find("/Intro"); intro && view != 4) intro->SetActive(false);
  if (view == 3) {
    Object* hunter =
        engine.content().Spawn(engine.content().GetPrefab("models/HunterModel"), nullptr);
    hunter->transform().SetPosition({0, 0, 5.5f});
    hunter->transform().SetEulerAngles({0, 90, 0});  // facing the doorway
  }
  // Past the first frames, which compile shader variants and fill caches
  // (and give the automatic scale its first windows).
  for (int i = 0; i < 180; ++i) engine.Frame(1.0f / 60);
  if (const char* dir = std::getenv("NOCTA_VIEW_SHOTS")) {
    std::string file = std::string(dir) + "/view" + std::to_string(view) + "_" +
                       std::to_string(state.range(1)) + ".png";
    SdlScreenGrab grab(*platform);
    platform->CaptureNextFrame([&](const ScreenImage& image) { grab.SavePng(file, image); });
    engine.Frame(1.0f / 60);
  }

  double scaleSum = 0, cpu = 0, cameras = 0, overlay = 0;
  for (auto _ : state) {
    double c0 = SdlPlatform::ThreadCpuSeconds();
    engine.Frame(1.0f / 60);
    cpu += SdlPlatform::ThreadCpuSeconds() - c0 - platform->presentCpuSeconds();
    const RenderStats& st = platform->renderer().stats();
    scaleSum += st.renderScale;
    cameras += st.camerasSeconds;
    overlay += st.overlaySeconds;
  }
  auto n = static_cast<double>(state.iterations());
  const RenderStats& st = platform->renderer().stats();
  state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
  state.counters["main_cpu_ms"] = cpu / n * 1000;
  state.counters["scale"] = scaleSum / n;
  // Wall time on the main thread submitting the cameras' draws and the
  // interface's (the GPU's work shows in them only where the driver waits).
  state.counters["cameras_ms"] = cameras / n * 1000;
  state.counters["ui_ms"] = overlay / n * 1000;
  state.counters["draws"] = st.drawCalls;
  state.counters["triangles"] = st.triangles;
  engine.SetPlatform(nullptr);
}
BENCHMARK(BM_Stage1View)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 100}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(480)
    ->UseRealTime();

// The stage (the whole house) drawn in a window, frame by frame: at fixed
// render scales (the argument, in percent) and automatic (0). The time is
// the wall time of a frame with its wait for the rasteriser and the
// display (vsync off); counters give the main thread's processor time per
// frame, the scale drawn at, draw calls and triangles. Needs a display
// (run under Xvfb, pinned to the cores to measure: taskset -c 0,1).
#include <benchmark/benchmark.h>

#include <time.h>

#include <memory>

#include "bench/StageWindow.h"
#include "engine/Engine.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/FontLocator.h"

using namespace nocta;

namespace {
double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}
}  // namespace

static void BM_Stage1Frame(benchmark::State& state) {
  StageWindow w(static_cast<float>(state.range(0)) / 100);
  if (!w.error.empty()) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  Engine& engine = w.engine;
  SdlPlatform* platform = w.platform.get();
  engine.SetProfiling(true);
  engine.scenes().LoadNow("Stage1");
  // Past the first frames, which compile shader variants and fill caches
  // (and give the automatic scale its first windows).
  for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60);

  double cpu = 0, scaleSum = 0, physics = 0, logic = 0, submit = 0, drawWall = 0, present = 0;
  double process0 = ProcessCpuSeconds();
  for (auto _ : state) {
    double c0 = SdlPlatform::ThreadCpuSeconds();
    engine.Frame(1.0f / 60);
    cpu += SdlPlatform::ThreadCpuSeconds() - c0 - platform->presentCpuSeconds();
    scaleSum += platform->renderer().stats().renderScale;
    const auto& s = engine.profile().seconds;
    physics += s[FrameProfile::kPhysics];
    logic += engine.profile().total - s[FrameProfile::kPhysics] - s[FrameProfile::kRender];
    submit += platform->drawCpuSeconds();
    drawWall += platform->drawSeconds();
    present += platform->presentSeconds();
  }
  double process = ProcessCpuSeconds() - process0;
  const RenderStats& st = platform->renderer().stats();
  auto n = static_cast<double>(state.iterations());
  // All the process's threads, the rasteriser's included: what the frame
  // costs the machine, whatever else shares its cores.
  state.counters["process_cpu_ms"] = process / n * 1000;
  state.counters["main_cpu_ms"] = cpu / n * 1000;
  // Of which: the physics steps, the other steps but drawing (wall time),
  // and drawing up to presenting (processor time: gathering, culling,
  // the driver taking the draws).
  state.counters["physics_ms"] = physics / n * 1000;
  state.counters["logic_ms"] = logic / n * 1000;
  state.counters["draw_cpu_ms"] = submit / n * 1000;
  // Wall time of drawing (with the waits for the rasteriser that reading
  // an image back imposes) and of presenting the finished frame.
  state.counters["draw_ms"] = drawWall / n * 1000;
  state.counters["present_ms"] = present / n * 1000;
  state.counters["scale"] = scaleSum / n;
  state.counters["draws"] = st.drawCalls;
  state.counters["triangles"] = st.triangles;
  engine.SetPlatform(nullptr);
}
BENCHMARK(BM_Stage1Frame)
    ->Arg(100)
    ->Arg(85)
    ->Arg(70)
    ->Arg(50)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

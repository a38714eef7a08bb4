// What the screen filters cost a frame: the filter test room drawn in a
// window (1280 × 720, full render scale, vsync off) through no filter, the
// tone shading alone, the watercolour alone without and with its scene's two
// paper layers, and both; the debug window is off throughout. The cost of a
// filter is its row's time less the first row's. Run under Xvfb, pinned to
// the cores to measure (taskset -c 0,1).
#include <benchmark/benchmark.h>

#include "bench/StageWindow.h"
#include "engine/core/Object.h"
#include "game/filters/DebugUI.h"
#include "game/filters/ToneFilter.h"
#include "game/filters/WaterColorFilter.h"

using namespace nocta;
using namespace nocta::WaterColorFilterSystem;

namespace {
const char* const kModes[] = {"none", "tone", "water_no_paper", "water_2_papers", "tone_and_water"};
}  // namespace

static void BM_FilterTest(benchmark::State& state) {
  StageWindow w(1);
  if (!w.error.empty()) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  Engine& engine = w.engine;
  engine.scenes().LoadNow("FilterTest");
  engine.Frame(1.0f / 60);
  Object* eye = engine.world().Find("/Player/Camera");
  auto* tone = eye ? eye->GetComponent<ToneFilter>() : nullptr;
  auto* water = eye ? eye->GetComponent<WaterColorFilter>() : nullptr;
  if (!tone || !water) {
    state.SkipWithError("no filters on /Player/Camera");
    return;
  }
  eye->GetComponent<DebugUI>()->SetEnabled(false);
  const int mode = static_cast<int>(state.range(0));
  tone->SetEnabled(mode == 1 || mode == 4);
  water->SetEnabled(mode >= 2);
  if (mode == 2) water->paperDataset.clear();
  state.SetLabel(kModes[mode]);
  // Past the first frames, which compile the shaders and upload textures.
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);

  double cpu = 0;
  for (auto _ : state) {
    double c0 = SdlPlatform::ThreadCpuSeconds();
    engine.Frame(1.0f / 60);
    cpu += SdlPlatform::ThreadCpuSeconds() - c0 - w.platform->presentCpuSeconds();
  }
  auto n = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
  state.counters["main_cpu_ms"] = cpu / n * 1000;
  state.counters["draws"] = w.platform->renderer().stats().drawCalls;
  engine.SetPlatform(nullptr);
}
BENCHMARK(BM_FilterTest)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240)
    ->UseRealTime();

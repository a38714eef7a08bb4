// Per-frame costs of the engine core: update dispatch, routine resumption,
// world-placement reads and reading the stage scene.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "game/GameTypes.h"

using namespace nocta;

namespace {
class Ticker : public Component {
  NOCTA_COMPONENT(Ticker)
 public:
  void Update() override { ++ticks; }
  int ticks = 0;
};
void Ticker::Describe(TypeBuilder<Ticker>&) {}

Routine Forever(int* n) {
  for (;;) {
    co_await NextFrame();
    ++*n;
  }
}
}  // namespace

static void BM_UpdateDispatch(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine.world().CreateObject("t")->AddComponent<Ticker>();
  engine.Frame(1.0f / 60);  // start them
  for (auto _ : state) engine.world().RunUpdates();
  state.SetItemsProcessed(state.iterations() * n);
  // Seconds per component (printed with an SI suffix: 2.5n is 2.5 ns).
  state.counters["per_component"] = benchmark::Counter(
      n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

static void BM_RoutineResume(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  int resumed = 0;
  auto& owner = engine.world().CreateObject("owner")->AddComponent<Ticker>();
  for (int i = 0; i < n; ++i) owner.StartRoutine(Forever(&resumed));
  uint64_t frame = engine.time().frame;
  for (auto _ : state) engine.world().routines().ResumeDue(0, 0, ++frame);
  state.counters["per_routine"] = benchmark::Counter(
      n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(resumed);
}
BENCHMARK(BM_RoutineResume)->Arg(1000);

static void BM_LoadStage1(benchmark::State& state) {
  Engine engine;
  RegisterGameTypes();
  for (auto _ : state) {
    engine.scenes().LoadNow("Stage1");
  }
}
BENCHMARK(BM_LoadStage1)->Unit(benchmark::kMillisecond);

static void BM_LoadEnding(benchmark::State& state) {
  Engine engine;
  RegisterGameTypes();
  for (auto _ : state) {
    engine.scenes().LoadNow("Ending");
  }
}
BENCHMARK(BM_LoadEnding)->Unit(benchmark::kMillisecond);

// A generated scene of N objects (each with a child), about 115 bytes an
// object: 440,000 make a file of 50 MB. Read, checked and built as a
// scene is; the time must grow with the size, not its square.
static void BM_LoadLargeScene(benchmark::State& state) {
  char folder[] = "/tmp/nocta-bench-XXXXXX";
  if (!mkdtemp(folder)) return state.SkipWithError("no temporary folder");
  std::filesystem::create_directories(std::string(folder) + "/scenes");
  std::string text = R"({"objects": [)";
  for (int64_t i = 0; i < state.range(0); ++i)
    text +=
        std::string(i ? "," : "") + R"({"name": "O)" + std::to_string(i) +
        R"(", "tag": "x", "position": [1, 2, 3], "children": [{"name": "C", "position": [0, 1, 0]}]})";
  text += "]}";
  std::ofstream(std::string(folder) + "/scenes/Big.json") << text;
  EngineOptions o;
  o.assetsDir = folder;
  Engine engine(o);
  for (auto _ : state) engine.scenes().LoadNow("Big");
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
  state.SetComplexityN(state.range(0));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadLargeScene)
    ->RangeMultiplier(4)
    ->Range(27500, 440000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// A world-position read at the end of a chain of that depth, after a write
// to the chain's root (the physics mirror's pattern: one body moved, many
// reads) and with nothing written (the renderer's pattern).
static void BM_WorldPositionRead(benchmark::State& state) {
  World world;
  Object* o = world.CreateObject("0");
  Object* root = o;
  for (int i = 1; i < state.range(0); ++i) {
    o = world.CreateObject(std::to_string(i), o);
    o->transform().SetLocalPosition({0.1f, 0, 0});
  }
  bool write = state.range(1) != 0;
  float x = 0;
  for (auto _ : state) {
    if (write) root->transform().SetLocalPosition({x += 1e-3f, 0, 0});
    benchmark::DoNotOptimize(o->transform().position());
  }
}
BENCHMARK(BM_WorldPositionRead)->Args({8, 0})->Args({16, 0})->Args({8, 1})->Args({16, 1});

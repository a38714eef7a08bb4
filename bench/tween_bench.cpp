// Cost of the tween step per running tween: many tweens advanced by one
// Advance() call, the time divided among them. None finishes while measured.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"

using namespace nocta;

namespace {
constexpr float kLong = 1e9f;  // seconds: nothing completes during a run

void ReportPerTween(benchmark::State& state, int n) {
  state.SetItemsProcessed(state.iterations() * n);
  // Seconds per tween (printed with an SI suffix: 9.5n is 9.5 ns).
  state.counters["per_tween"] = benchmark::Counter(
      n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
}  // namespace

static void BM_AdvanceFloatTweens(benchmark::State& state) {
  Engine engine;
  Tweens& tweens = engine.tweens();
  const int n = static_cast<int>(state.range(0));
  std::vector<float> values(n);
  for (int i = 0; i < n; ++i) {
    float* v = &values[i];
    tweens.Float([v] { return *v; }, [v](float x) { *v = x; }, 1, kLong).SetEase(Ease::InOutCubic);
  }
  tweens.Advance(0, 0);  // every tween has started
  for (auto _ : state) {
    tweens.Advance(1.0f / 60, 1.0f / 60);
    benchmark::ClobberMemory();
  }
  ReportPerTween(state, n);
}
BENCHMARK(BM_AdvanceFloatTweens)->Arg(1000)->Arg(10000)->Arg(100000);

static void BM_AdvanceLocalMoves(benchmark::State& state) {
  Engine engine;
  Tweens& tweens = engine.tweens();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i)
    tweens.LocalMove(engine.world().CreateObject("o")->transform(), {1, 2, 3}, kLong);
  tweens.Advance(0, 0);
  for (auto _ : state) {
    tweens.Advance(1.0f / 60, 1.0f / 60);
    benchmark::ClobberMemory();
  }
  ReportPerTween(state, n);
}
BENCHMARK(BM_AdvanceLocalMoves)->Arg(10000);

// Parts of sequences are advanced through their sequence: one sequence of
// four float tweens per four tweens.
static void BM_AdvanceSequenceParts(benchmark::State& state) {
  Engine engine;
  Tweens& tweens = engine.tweens();
  const int n = static_cast<int>(state.range(0));
  std::vector<float> values(n);
  for (int i = 0; i < n; i += 4) {
    Sequence& s = tweens.NewSequence();
    for (int k = i; k < i + 4 && k < n; ++k) {
      float* v = &values[k];
      s.Join(tweens.Float([v] { return *v; }, [v](float x) { *v = x; }, 1, kLong));
    }
  }
  tweens.Advance(0, 0);
  for (auto _ : state) {
    tweens.Advance(1.0f / 60, 1.0f / 60);
    benchmark::ClobberMemory();
  }
  ReportPerTween(state, n);
}
BENCHMARK(BM_AdvanceSequenceParts)->Arg(10000);

#include "app/Runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/Dump.h"
#include "app/Timeline.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/GameTypes.h"

namespace nocta {

namespace {

// Headless there are no devices: the timeline is the only input.
class ScriptedInput : public Platform {
 public:
  ScriptedInput(Engine& e, Timeline* t) : engine_(e), timeline_(t) {}
  void PollInput(Input&) override {
    if (!timeline_) return;
    timeline_->ReleasePending(engine_);
    timeline_->RunDue(engine_, engine_.time().time);
  }
  void Render() override {}

 private:
  Engine& engine_;
  Timeline* timeline_;
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int RunGame(const Options& o) {
  using Clock = std::chrono::steady_clock;
  Log::Force(o.log);

  std::optional<Timeline> timeline;
  if (!o.inputFile.empty()) {
    try {
      timeline = Timeline::Load(o.inputFile);
    } catch (const TimelineError& e) {
      std::fprintf(stderr, "nocta: %s\n", e.what());
      return 2;
    }
  }

  EngineOptions eo;
  eo.headless = true;  // the window arrives with the renderer
  if (!o.assetsDir.empty()) eo.assetsDir = o.assetsDir;
  if (o.seed) {
    eo.seed = *o.seed;
    eo.seeded = true;
  }
  Engine engine(eo);
  RegisterGameTypes();
  ScriptedInput input(engine, timeline ? &*timeline : nullptr);
  engine.SetPlatform(&input);

  std::string scene = o.scene;
  if (scene.empty()) scene = engine.content().SceneExists("Title") ? "Title" : "Stage1";
  std::optional<Dump> dump;
  if (!o.dumpFile.empty()) dump.emplace(scene, Random::seed());
  std::vector<double> dumpAt = o.dumpAt;
  std::sort(dumpAt.begin(), dumpAt.end());
  size_t nextDump = 0;

  const float dt = static_cast<float>(1.0 / o.fps);
  int64_t frames = o.frames ? *o.frames
                            : static_cast<int64_t>(std::llround((o.seconds ? *o.seconds : 10.0) * o.fps));
  std::vector<double> frameTimes;
  if (o.stats) frameTimes.reserve(static_cast<size_t>(std::min<int64_t>(frames, 1 << 22)));
  auto wallStart = Clock::now();
  try {
    engine.scenes().LoadNow(scene);
    if (dump && !dumpAt.empty())
      while (nextDump < dumpAt.size() && dumpAt[nextDump] <= 0) dump->Snapshot(engine), ++nextDump;
    for (int64_t i = 0; i < frames; ++i) {
      engine.Frame(dt);
      if (o.stats && frameTimes.size() < frameTimes.capacity()) frameTimes.push_back(engine.profile().total);
      if (dump)
        while (nextDump < dumpAt.size() && dumpAt[nextDump] <= engine.time().time + 1e-9)
          dump->Snapshot(engine), ++nextDump;
    }
    if (dump) {
      if (dumpAt.empty()) dump->Snapshot(engine);
      dump->Write(o.dumpFile);
    }
  } catch (const ContentError& e) {
    std::fprintf(stderr, "nocta: %s\n", e.what());
    return 1;
  } catch (const TimelineError& e) {
    std::fprintf(stderr, "nocta: %s\n", e.what());
    return 2;
  }
  if (o.stats) {
    double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    std::printf("frames %lld fps %.0f cpu_ms_median %.4f\n", static_cast<long long>(frames),
                wall > 0 ? static_cast<double>(frames) / wall : 0.0, Median(frameTimes) * 1000.0);
  }
  return 0;
}

}  // namespace nocta

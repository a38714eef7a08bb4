#include "app/Runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "app/Dump.h"
#include "app/Median.h"
#include "app/Timeline.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Locale.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/platform/GlWindow.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/FontLocator.h"
#include "engine/render/GpuContext.h"
#include "engine/render/UiRenderer.h"
#include "game/GameTypes.h"
#include "game/flow/PauseMenu.h"

namespace nocta {

namespace {

using Clock = std::chrono::steady_clock;

// The frame's input step: the devices (when there is a window), then the
// scripted timeline.
class RunInput : public Platform {
 public:
  RunInput(Engine& e, Timeline* t, SdlPlatform* window) : engine_(e), timeline_(t), window_(window) {}
  void PollInput(Input& input) override {
    if (window_) window_->PollInput(input);
    if (!timeline_) return;
    timeline_->ReleasePending(engine_);
    // Scripts run on unscaled time, so they go on while the game is paused.
    timeline_->RunDue(engine_, engine_.time().realTime);
  }
  void Render() override {
    if (window_) window_->Render();
  }

 private:
  Engine& engine_;
  Timeline* timeline_;
  SdlPlatform* window_;
};

int Fail(const char* what) {
  std::fprintf(stderr, "nocta: %s\n", what);
  return 1;
}

}  // namespace

int RunGame(const Options& o) {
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
  eo.headless = o.headless;
  if (!o.assetsDir.empty()) eo.assetsDir = o.assetsDir;
  if (o.seed) {
    eo.seed = *o.seed;
    eo.seeded = true;
  }
  auto processStart = Clock::now();
  Engine engine(eo);
  engine.SetProfiling(o.stats);
  RegisterGameTypes();

  // The window comes first: without a display or a Japanese font there is
  // nothing to show, and the message says what to install.
  std::unique_ptr<SdlPlatform> window;
  if (!o.headless) {
    try {
      WindowOptions wo;
      wo.vsync = o.vsync;
      window = std::make_unique<SdlPlatform>(engine, wo);
      if (o.renderScale) window->renderer().SetRenderScale(*o.renderScale);
    } catch (const PlatformError& e) {
      return Fail(e.what());
    } catch (const FontError& e) {
      return Fail(e.what());
    } catch (const RenderError& e) {
      return Fail(e.what());
    }
  }
  RunInput input(engine, timeline ? &*timeline : nullptr, window.get());
  engine.SetPlatform(&input);
  std::unique_ptr<SdlScreenGrab> grab;
  std::unique_ptr<UiRenderer> uiDrawing;
  std::string settingsFile;
  if (window) {
    // The user interface draws over the cameras' images.
    uiDrawing = std::make_unique<UiRenderer>(engine.ui(), window->renderer());
    grab = std::make_unique<SdlScreenGrab>(*window);
    ScreenGrab::Install(grab.get());
    SetDataFolder(PreferencesFolder());
    SetSystemLanguage(PreferredLocale());
    // Headless runs keep the defaults, so they replay the same anywhere.
    if (!DataFolder().empty()) {
      settingsFile = DataFolder() + "/settings.json";
      Settings::current() = Settings::Load(settingsFile);
    }
  }
  if (!o.lang.empty()) SetSystemLanguage(o.lang);
  {
    const Settings& s = Settings::current();
    engine.audio().SetMasterVolume(s.masterVolume);
    engine.audio().SetGroupVolume(AudioGroup::kMusic, s.musicVolume);
    engine.audio().SetGroupVolume(AudioGroup::kEffects, s.effectsVolume);
  }
  struct Uninstall {
    ~Uninstall() { ScreenGrab::Install(nullptr); }
  } uninstall;

  std::string scene = o.scene;
  if (scene.empty()) scene = engine.content().SceneExists("Title") ? "Title" : "Stage1";
  std::optional<Dump> dump;
  if (!o.dumpFile.empty()) dump.emplace(scene, Random::seed());
  std::vector<double> dumpAt = o.dumpAt;
  std::sort(dumpAt.begin(), dumpAt.end());
  size_t nextDump = 0;
  auto shots = o.screenshotAt;
  std::sort(shots.begin(), shots.end());
  size_t nextShot = 0;
  bool shotFailed = false;

  const float fixedDt = static_cast<float>(1.0 / o.fps);
  // Headless runs end after their frames (10 s by default); a window runs
  // until it is closed unless told how long.
  std::optional<int64_t> frames = o.frames;
  if (!frames && (o.seconds || o.headless))
    frames = static_cast<int64_t>(std::llround((o.seconds ? *o.seconds : 10.0) * o.fps));
  std::optional<double> untilTime;
  if (window && o.seconds) {
    untilTime = *o.seconds;
    frames.reset();
  }

  std::vector<double> cpuTimes;
  if (o.stats) cpuTimes.reserve(1 << 16);
  double firstFrameMs = -1;
  int64_t done = 0;
  auto wallStart = Clock::now();
  auto last = Clock::now();
  try {
    engine.scenes().LoadNow(scene);
    while (nextDump < dumpAt.size() && dumpAt[nextDump] <= 0 && dump) dump->Snapshot(engine), ++nextDump;
    for (;;) {
      if (frames && done >= *frames) break;
      // Real time: a paused game (pause menu) still closes on time.
      if (untilTime && engine.time().realTime >= *untilTime - 1e-9) break;
      if (window && window->quitRequested()) break;
      if (window && window->paused()) {
        // Minimised or in the background: no simulation, no drawing; back
        // in front, the game waits in its pause menu where it has one.
        window->events().Wait(100);
        window->PollInput(engine.input());
        last = Clock::now();
        if (!window->paused() && engine.world().FindComponent<PauseMenu>()) engine.SetPaused(true);
        continue;
      }
      float dt = fixedDt;
      if (window) {
        auto now = Clock::now();
        // Real time, but never a huge step after a stall.
        dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
      }
      bool shootNow = window && nextShot < shots.size() &&
                      engine.time().realTime + dt >= shots[nextShot].first - 1e-9;
      if (shootNow) {
        std::string file = shots[nextShot].second;
        grab->Grab([file, &shotFailed, g = grab.get()](const ScreenImage& image) {
          if (!g->SavePng(file, image)) {
            std::fprintf(stderr, "nocta: cannot write %s\n", file.c_str());
            shotFailed = true;
          }
        });
        ++nextShot;
      }
      double cpu0 = window ? SdlPlatform::ThreadCpuSeconds() : 0;
      engine.Frame(dt);
      ++done;
      if (firstFrameMs < 0)
        firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - processStart).count();
      if (o.stats && cpuTimes.size() < cpuTimes.capacity()) {
        // Our code's share of the frame: all of it headless; in a window,
        // the thread's processor time less what presenting took.
        cpuTimes.push_back(window ? SdlPlatform::ThreadCpuSeconds() - cpu0 - window->presentCpuSeconds()
                                  : engine.profile().total);
      }
      if (dump)
        while (nextDump < dumpAt.size() && dumpAt[nextDump] <= engine.time().realTime + 1e-9)
          dump->Snapshot(engine), ++nextDump;
    }
    if (dump) {
      if (dumpAt.empty()) dump->Snapshot(engine);
      dump->Write(o.dumpFile);
    }
  } catch (const ContentError& e) {
    return Fail(e.what());
  } catch (const TimelineError& e) {
    std::fprintf(stderr, "nocta: %s\n", e.what());
    return 2;
  }
  if (o.stats) {
    double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    std::printf("frames %lld fps %.1f cpu_ms_median %.4f\n", static_cast<long long>(done),
                wall > 0 ? static_cast<double>(done) / wall : 0.0, Median(cpuTimes) * 1000.0);
    // Start-up time goes beside the one stats line, not into it.
    std::fprintf(stderr, "first_frame_ms %.1f\n", firstFrameMs);
  }
  return shotFailed ? 1 : 0;
}

}  // namespace nocta

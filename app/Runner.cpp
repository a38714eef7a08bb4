#include "app/Runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/Dump.h"
#include "app/Median.h"
#include "app/Timeline.h"
#include "app/autoplay/Autoplay.h"
#include "engine/Engine.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Locale.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/platform/GlWindow.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/SystemLinks.h"
#include "engine/platform/WebPage.h"
#include "engine/render/Font.h"
#include "engine/render/FontLocator.h"
#include "engine/render/GpuContext.h"
#include "engine/render/UiRenderer.h"
#include "game/GameTypes.h"
#include "game/flow/PauseMenu.h"
#include "game/services/ReleaseSettings.h"

namespace nocta {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// A message and the exit code it ends the run with.
struct Stop {
  int code;
  std::string message;
};

// Whether `path` can take the dump: a regular file (or none yet) in a
// folder we may write in. Nothing is left behind by the check.
bool CanWrite(const std::string& path, std::string& why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  auto status = fs::status(path, ec);
  bool existed = fs::exists(status);
  if (existed && !fs::is_regular_file(status)) {
    why = "not a regular file";
    return false;
  }
  {
    std::ofstream probe(path, std::ios::app | std::ios::binary);
    if (!probe) {
      why = "cannot be written";
      return false;
    }
  }
  if (!existed) fs::remove(path, ec);
  return true;
}

// The frame's input step: the devices (when there is a window), then the
// scripted timeline or the bot.
class RunInput : public Platform {
 public:
  RunInput(Engine& e, Timeline* t, Autoplay* bot, SdlPlatform* window)
      : engine_(e), timeline_(t), bot_(bot), window_(window) {}
  void PollInput(Input& input) override {
    if (window_) window_->PollInput(input);
    if (bot_) bot_->Frame(engine_.time().unscaledDeltaTime);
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
  Autoplay* bot_;
  SdlPlatform* window_;
};

// Why the run stopped, on the terminal and, in the browser, on the page.
void Stopped(const std::string& message) {
  std::fprintf(stderr, "nocta: %s\n", message.c_str());
  web_page::GameStopped(message);
}

// One run of the game, in the order its steps are taken.
class GameRun {
 public:
  explicit GameRun(const Options& o) : o_(o) {}

  int Run() {
    Log::Force(o_.log);
    try {
      CheckCommandLine();
      LoadTimeline();
      StartEngine();
      OpenWindow();
      ApplySettings();
      PlanTheEnd();
      engine_->scenes().LoadNow(scene_);
      DumpDue(0);
      Loop();
      if (auto* menu = engine_->world().FindComponent<PauseMenu>()) menu->SaveChangedSettings();
      WriteDump();
    } catch (const Stop& s) {
      Stopped(s.message);
      return s.code;
    } catch (const ContentError& e) {
      Stopped(e.what());
      return 1;
    } catch (const TimelineError& e) {
      Stopped(e.what());
      return 2;
    } catch (const RenderError& e) {
      // A shader the driver refuses when it is first drawn (a screen
      // filter): broken content, stopped as a broken scene is.
      Stopped(e.what());
      return 1;
    }
    PrintStats();
    if (shotFailed_) return 1;
    if (bot_) {
      std::printf("%s\n", bot_->ResultLine(Random::seed()).c_str());
      return bot_->escaped() ? 0 : 3;
    }
    return 0;
  }

 private:
  // What the command line names must be there before anything opens: the
  // scene, and a dump file we can write (found only after a long run
  // otherwise).
  void CheckCommandLine() {
    if (o_.assetsDir.empty() && ProcessAssets().dir.empty()) {
      std::string looked;
      for (auto& d : ProcessAssets().looked) looked += (looked.empty() ? "" : ", ") + d;
      throw Stop{1, "no assets found (looked in " + (looked.empty() ? "no folder" : looked) +
                        "); name the folder with --assets DIR or NOCTA_ASSETS=DIR"};
    }
    std::string assets = o_.assetsDir.empty() ? ProcessAssets().dir : o_.assetsDir;
    std::vector<std::string> scenes = Content::SceneNames(assets);
    auto has = [&](const std::string& n) {
      return std::find(scenes.begin(), scenes.end(), n) != scenes.end();
    };
    scene_ = o_.scene;
    if (scene_.empty()) scene_ = has("Title") ? "Title" : "Stage1";
    if (!has(scene_)) {
      std::string list;
      for (auto& n : scenes) list += (list.empty() ? "" : ", ") + n;
      throw Stop{2, (o_.scene.empty() ? "no scene " : "--scene: no scene ") + Quoted(scene_) +
                        " in " + assets + "/scenes (there are: " + (list.empty() ? "none" : list) +
                        ")"};
    }
    std::string why;
    if (!o_.dumpFile.empty() && !CanWrite(o_.dumpFile, why))
      throw Stop{2, "--dump " + o_.dumpFile + ": " + why};
  }

  void LoadTimeline() {
    if (o_.inputFile.empty()) return;
    timeline_ = Timeline::Load(o_.inputFile);
  }

  void StartEngine() {
    EngineOptions eo;
    eo.headless = o_.headless;
    if (!o_.assetsDir.empty()) eo.assetsDir = o_.assetsDir;
    if (o_.seed) {
      eo.seed = *o_.seed;
      eo.seeded = true;
    }
    processStart_ = Clock::now();
    engine_ = std::make_unique<Engine>(eo);
    engine_->SetProfiling(o_.stats);
    engine_->runState().debug = o_.debug;
    engine_->runState().captions = o_.captions;
    engine_->runState().textLanguage = o_.textLang;
    RegisterGameTypes();
  }

  // The window comes first: without a display or a Japanese font there is
  // nothing to show, and the message says what to install.
  void OpenWindow() {
    if (!o_.headless) {
      try {
        WindowOptions wo;
        wo.vsync = o_.vsync;
        if (o_.size) std::tie(wo.width, wo.height) = *o_.size;
        window_ = std::make_unique<SdlPlatform>(*engine_, wo);
        if (o_.renderScale) window_->renderer().SetRenderScale(*o_.renderScale);
      } catch (const PlatformError& e) {
        throw Stop{1, e.what()};
      } catch (const FontError& e) {
        throw Stop{1, e.what()};
      } catch (const RenderError& e) {
        throw Stop{1, e.what()};
      }
    }
    MeasureAndLayOut();
    if (o_.autoplay) bot_ = std::make_unique<Autoplay>(*engine_, Random::seed());
    input_ = std::make_unique<RunInput>(*engine_, timeline_ ? &*timeline_ : nullptr, bot_.get(),
                                        window_.get());
    engine_->SetPlatform(input_.get());
    if (!window_) return;
    // The user interface draws over the cameras' images.
    uiDrawing_ = std::make_unique<UiRenderer>(engine_->ui(), window_->renderer());
    grab_ = std::make_unique<SdlScreenGrab>(*window_);
    ScreenGrab::Install(grab_.get());
    installedGrab_ = true;
    // The network and the browser are the machine's in a window; headless
    // runs keep the scripted ones (online), so they replay anywhere.
    Reachability::Install(&reachability_);
    SystemOpener::Install(&opener_);
  }

  // Headless, the interface lays out on the screen --size gives. Texts are
  // measured (chat bubbles sized to their lines) with the font
  // they are drawn with, and headless with the same system font, so a
  // headless run lays the screen out as a window does. Without the font a
  // headless run keeps the UI's estimate.
  void MeasureAndLayOut() {
    if (o_.size && !window_)
      engine_->ui().SetScreenSize(
          {static_cast<float>(o_.size->first), static_cast<float>(o_.size->second)});
    if (window_) {
      engine_->ui().SetFont(&window_->renderer().font());
      return;
    }
    try {
      font_ = Font::LoadSystemJapanese();
      engine_->ui().SetFont(font_.get());
    } catch (const FontError&) {
    }
  }

  // Headless runs keep the defaults, so they replay the same anywhere.
  void ApplySettings() {
    std::string assets = o_.assetsDir.empty() ? ProcessAssets().dir : o_.assetsDir;
    ReleaseSettings::current() = ReleaseSettings::Load(assets + "/release.json");
    if (window_) {
      SetDataFolder(PreferencesFolder());
      SetSystemLanguage(PreferredLocale());
      if (!DataFolder().empty())
        Settings::current() = Settings::Load(DataFolder() + "/settings.json");
    }
    if (!o_.lang.empty()) SetSystemLanguage(o_.lang);
    const Settings& s = Settings::current();
    engine_->audio().SetMasterVolume(s.masterVolume);
    engine_->audio().SetGroupVolume(AudioGroup::kMusic, s.musicVolume);
    engine_->audio().SetGroupVolume(AudioGroup::kEffects, s.effectsVolume);
    engine_->audio().SetHeadphones(s.headphones);
  }

  // Headless runs end after their frames (10 s by default); a window runs
  // until it is closed unless told how long, then on real time.
  void PlanTheEnd() {
    fixedDt_ = static_cast<float>(1.0 / o_.fps);
    frames_ = o_.frames;
    // The bot plays for an hour of game time unless told otherwise.
    double defaultSeconds = o_.autoplay ? 3600.0 : 10.0;
    if (!frames_ && (o_.seconds || o_.headless || o_.autoplay))
      frames_ =
          static_cast<int64_t>(std::llround((o_.seconds ? *o_.seconds : defaultSeconds) * o_.fps));
    if (window_ && (o_.seconds || (o_.autoplay && !o_.frames))) {
      untilTime_ = o_.seconds ? *o_.seconds : defaultSeconds;
      frames_.reset();
    }
    if (o_.dumpFile.size()) dump_.emplace(o_.dumpFile, scene_, Random::seed());
    dumpAt_ = o_.dumpAt;
    std::sort(dumpAt_.begin(), dumpAt_.end());
    shots_ = o_.screenshotAt;
    std::sort(shots_.begin(), shots_.end());
    if (o_.stats) cpuTimes_.reserve(1 << 16);
  }

  void Loop() {
    wallStart_ = last_ = Clock::now();
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: one pass an animation frame, none blocking.
    // The call does not return (the run is kept alive by RunGame).
    emscripten_set_main_loop_arg([](void* run) { static_cast<GameRun*>(run)->BrowserFrame(); },
                                 this, 0, 1);
#else
    while (Pass()) {
    }
#endif
  }

  // One pass of the loop; false once the run is over.
  bool Pass() {
    if (TimeToEnd()) return false;
    if (window_ && window_->paused()) {
      WaitInTheBackground();
      return true;
    }
    float dt = NextFrameTime();
    ShootIfDue(dt);
    double cpu0 = window_ ? SdlPlatform::ThreadCpuSeconds() : 0;
    engine_->Frame(dt);
    ++done_;
    Sample(cpu0);
    DumpDue(engine_->time().realTime);
    // Gone and back within one frame's events (a browser tab): the game
    // still waits in its pause menu.
    if (window_ && window_->events().TakeLeftForeground() && !window_->paused() &&
        engine_->world().FindComponent<PauseMenu>())
      engine_->SetPaused(true);
    return true;
  }

#ifdef __EMSCRIPTEN__
 public:
  // The state as --dump writes it, at any time: the browser has no file to
  // read at the end of a run, so the page's tests ask for it.
  std::string StateNow() { return Dump::Take(*engine_).dump(); }

  // A pass with the errors Run() catches elsewhere: the page's console
  // shows the message and the loop stops.
  void BrowserFrame() {
    try {
      bool first = done_ == 0;
      bool more = Pass();
      if (first && done_ > 0) web_page::FirstFrameDrawn();
      if (more) return;
      WriteDump();
      PrintStats();
    } catch (const ContentError& e) {
      Stopped(e.what());
    } catch (const TimelineError& e) {
      Stopped(e.what());
    } catch (const std::exception& e) {
      // Anything else would escape the browser's frame callback and leave
      // the picture frozen without a word.
      Stopped(e.what());
    }
    emscripten_cancel_main_loop();
  }

 private:
#endif

  // Checked in every state, minimised and unfocused included: the time
  // spent in the background counts towards --seconds.
  bool TimeToEnd() const {
    if (bot_ && bot_->finished()) return true;
    if (frames_ && done_ >= *frames_) return true;
    if (untilTime_ && engine_->time().realTime + backgroundSeconds_ >= *untilTime_ - 1e-9)
      return true;
    return window_ && window_->quitRequested();
  }

  // Minimised or in the background: no simulation, no drawing; back in
  // front, the game waits in its pause menu where it has one.
  void WaitInTheBackground() {
    auto start = Clock::now();
    int ms = 100;
    if (untilTime_) {
      double left = *untilTime_ - engine_->time().realTime - backgroundSeconds_;
      ms = std::clamp(static_cast<int>(std::ceil(left * 1000)), 1, 100);
    }
    window_->events().Wait(ms);
    window_->PollInput(engine_->input());
    backgroundSeconds_ += SecondsSince(start);
    last_ = Clock::now();
    if (!window_->paused() && engine_->world().FindComponent<PauseMenu>()) engine_->SetPaused(true);
  }

  float NextFrameTime() {
    if (!window_) return fixedDt_;
    auto now = Clock::now();
    // Real time, but never a huge step after a stall.
    float dt = std::min(0.1f, std::chrono::duration<float>(now - last_).count());
    last_ = now;
    return dt;
  }

  void ShootIfDue(float dt) {
    if (!window_ || nextShot_ >= shots_.size() ||
        engine_->time().realTime + dt < shots_[nextShot_].first - 1e-9)
      return;
    std::string file = shots_[nextShot_++].second;
    grab_->Grab([this, file, g = grab_.get()](const ScreenImage& image) {
      if (!g->SavePng(file, image)) {
        std::fprintf(stderr, "nocta: cannot write %s\n", file.c_str());
        shotFailed_ = true;
      }
    });
  }

  void Sample(double cpu0) {
    if (firstFrameMs_ < 0) firstFrameMs_ = 1000 * SecondsSince(processStart_);
    if (!o_.stats || cpuTimes_.size() >= cpuTimes_.capacity()) return;
    // Our code's share of the frame: all of it headless; in a window, the
    // thread's processor time less what presenting took.
    cpuTimes_.push_back(window_
                            ? SdlPlatform::ThreadCpuSeconds() - cpu0 - window_->presentCpuSeconds()
                            : engine_->profile().total);
  }

  void DumpDue(double now) {
    if (!dump_) return;
    while (nextDump_ < dumpAt_.size() && dumpAt_[nextDump_] <= now + 1e-9) {
      dump_->Snapshot(*engine_);
      ++nextDump_;
    }
  }

  void WriteDump() {
    if (!dump_) return;
    if (dumpAt_.empty()) dump_->Snapshot(*engine_);
  }

  void PrintStats() const {
    if (!o_.stats) return;
    double wall = SecondsSince(wallStart_);
    std::printf("frames %lld fps %.1f cpu_ms_median %.4f\n", static_cast<long long>(done_),
                wall > 0 ? static_cast<double>(done_) / wall : 0.0, Median(cpuTimes_) * 1000.0);
    // Start-up time goes beside the one stats line, not into it.
    std::fprintf(stderr, "first_frame_ms %.1f\n", firstFrameMs_);
  }

 public:
  ~GameRun() {
    if (installedGrab_) {
      ScreenGrab::Install(nullptr);
      Reachability::Install(nullptr);
      SystemOpener::Install(nullptr);
    }
  }

 private:
  const Options& o_;
  std::string scene_;
  std::optional<Timeline> timeline_;
  std::unique_ptr<Font> font_;  // headless text measuring; outlives the engine
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SdlPlatform> window_;
  std::unique_ptr<Autoplay> bot_;
  std::unique_ptr<RunInput> input_;
  std::unique_ptr<SdlScreenGrab> grab_;
  std::unique_ptr<UiRenderer> uiDrawing_;
  bool installedGrab_ = false;
  SystemReachability reachability_;
  SdlOpener opener_;

  float fixedDt_ = 1.0f / 60;
  std::optional<int64_t> frames_;
  std::optional<double> untilTime_;
  double backgroundSeconds_ = 0;
  std::optional<Dump> dump_;
  std::vector<double> dumpAt_;
  size_t nextDump_ = 0;
  std::vector<std::pair<double, std::string>> shots_;
  size_t nextShot_ = 0;
  bool shotFailed_ = false;

  Clock::time_point processStart_, wallStart_, last_;
  std::vector<double> cpuTimes_;
  double firstFrameMs_ = -1;
  int64_t done_ = 0;
};

}  // namespace

#ifdef __EMSCRIPTEN__
namespace {
GameRun* browserRun = nullptr;
}  // namespace
#endif

int RunGame(const Options& o) {
#ifdef __EMSCRIPTEN__
  // The browser calls the loop after main has returned: the run and its
  // options outlive it.
  static Options kept;
  kept = o;
  static GameRun run(kept);
  browserRun = &run;
  return run.Run();
#else
  return GameRun(o).Run();
#endif
}

}  // namespace nocta

#ifdef __EMSCRIPTEN__
// The page's window on the game's state (tests/web): one snapshot as JSON,
// kept until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* nocta_web_state() {
  static std::string text;
  text = nocta::browserRun ? nocta::browserRun->StateNow() : "null";
  return text.c_str();
}
#endif

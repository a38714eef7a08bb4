#include "app/Runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/BuildIdentity.h"
#include "app/Dump.h"
#include "app/Median.h"
#include "app/ResumeCurtain.h"
#include "app/RunRecorder.h"
#include "app/TapePlayer.h"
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
#include "engine/ui/UiLayout.h"
#include "game/GameTypes.h"
#include "game/flow/PauseMenu.h"
#include "game/services/ReleaseSettings.h"

namespace nocta {

namespace {

using Clock = std::chrono::steady_clock;

// Wall time simulated between two frames of the curtain while a run is
// taken up in a window: the window stays smooth and answers.
constexpr double kResumeSliceSeconds = 0.012;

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
      : engine_(e), timeline_(t), bot_(bot), window_(window) {
    acted_ = [this](const TimelineCommand& c) {
      if (recorder) recorder->Acted(c);
    };
  }
  // A recording is taken around the step; or the step plays one back, and
  // the window's events only keep the window answering.
  RunRecorder* recorder = nullptr;
  TapePlayer* player = nullptr;
  // The network as the game sees it in a window: the system's, looked at
  // twice a second, so a recording holds what the game saw.
  ScriptedReachability* seen = nullptr;
  Reachability* system = nullptr;

  void PollInput(Input& input) override {
    if (player) {
      if (window_) {
        idle_.BeginFrame();
        window_->PollInput(idle_);
      }
      player->During(engine_);
      return;
    }
    if (recorder) recorder->BeginStep(input);
    if (window_) window_->PollInput(input);
    if (bot_) bot_->Frame(engine_.time().unscaledDeltaTime);
    if (timeline_) {
      timeline_->ReleasePending(engine_);
      // Scripts run on unscaled time, so they go on while the game is paused.
      timeline_->RunDue(engine_, engine_.time().realTime, acted_);
    }
    if (seen && system && frames_++ % 30 == 0) seen->state = system->Current();
    if (recorder)
      recorder->EndStep(input, engine_.ui().screenSize(),
                        engine_.world().services().Get<Reachability>().Current());
  }
  void Render() override {
    if (window_) window_->Render();
  }

 private:
  Engine& engine_;
  Timeline* timeline_;
  Autoplay* bot_;
  SdlPlatform* window_;
  Input idle_;
  int64_t frames_ = 0;
  std::function<void(const TimelineCommand&)> acted_;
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
      FindUnfinishedRun();
      PlanTheEnd();
      if (o_.continueRun) {
        Continue();
      } else {
        if (player_) {
          player_->Prepare(*engine_);
          engine_->runState().recording = true;
        }
        StartRecording();
        engine_->scenes().LoadNow(scene_);
      }
      DumpDue(0);
      Loop();
      // A run closed while it was being taken up has no player's changes.
      if (auto* menu = engine_->world().FindComponent<PauseMenu>(); menu && !resume_)
        menu->SaveChangedSettings();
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
    } catch (const RecordingError& e) {
      Stopped(e.what());
      return 2;
    } catch (const RenderError& e) {
      // A shader the driver refuses when it is first drawn (a screen
      // filter): broken content, stopped as a broken scene is.
      Stopped(e.what());
      return 1;
    }
    if (recorder_) recorder_->Flush();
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
    if (!o_.replayFile.empty()) {
      player_ = std::make_unique<TapePlayer>(Recording::Read(o_.replayFile));
      scene_ = player_->recording().header.scene;
    }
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
    processStart_ = Clock::now();
    if (player_) return StartEngineFor(player_->recording().header);
    EngineOptions eo;
    eo.headless = o_.headless;
    if (!o_.assetsDir.empty()) eo.assetsDir = o_.assetsDir;
    if (o_.seed) {
      eo.seed = *o_.seed;
      eo.seeded = true;
    }
    engine_ = std::make_unique<Engine>(eo);
    engine_->SetProfiling(o_.stats);
    engine_->runState().debug = o_.debug;
    engine_->runState().captions = o_.captions;
    engine_->runState().textLanguage = o_.textLang;
    RegisterGameTypes();
  }

  // An engine that starts as the recorded run's did.
  void StartEngineFor(const RecordingHeader& h) {
    EngineOptions eo;
    eo.headless = o_.headless;
    if (!o_.assetsDir.empty()) eo.assetsDir = o_.assetsDir;
    eo.seed = h.seed;
    eo.seeded = true;
    engine_ = std::make_unique<Engine>(eo);
    engine_->SetProfiling(o_.stats);
    engine_->runState().debug = h.debug;
    engine_->runState().captions = h.captions;
    engine_->runState().textLanguage = h.textLanguage;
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
    ConnectInput();
  }

  // The frame's input step and drawing for the engine there is now.
  void ConnectInput() {
    input_ = std::make_unique<RunInput>(*engine_, timeline_ ? &*timeline_ : nullptr, bot_.get(),
                                        window_.get());
    input_->recorder = recorder_.get();
    input_->player = player_.get();
    engine_->SetPlatform(input_.get());
    if (!window_) return;
    // The user interface draws over the cameras' images.
    uiDrawing_ = std::make_unique<UiRenderer>(engine_->ui(), window_->renderer());
    grab_ = std::make_unique<SdlScreenGrab>(*window_);
    Services& services = engine_->world().services();
    services.Provide<ScreenGrab>(grab_.get());
    services.Provide<SystemOpener>(&opener_);
    // The network is the machine's in a window, read through a copy that the
    // recording keeps; replays keep the engine's scripted one (set from the
    // recording), so they replay anywhere.
    if (player_) return;
    input_->seen = &seen_;
    input_->system = &reachability_;
    services.Provide<Reachability>(&seen_);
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
    if (o_.safeArea) {
      const auto& a = *o_.safeArea;
      engine_->ui().SetSafeArea({a[0], a[1], a[2], a[3]});
    }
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
    release_ = ReleaseSettings::Load(assets + "/release.json");
    engine_->world().services().Provide(&release_);
    if (player_) return ApplyRecordedSettings(player_->recording().header);
    if (window_ || o_.continueRun) engine_->dataFolder().Set(PreferencesFolder());
    Settings& s = engine_->settings();
    if (window_) {
      DataFolder& data = engine_->dataFolder();
      engine_->texts().SetSystemLanguage(PreferredLocale());
      if (!data.empty()) s = Settings::Load(data.path() + "/settings.json");
    }
    if (!o_.lang.empty()) engine_->texts().SetSystemLanguage(o_.lang);
    ApplyVolumes();
  }

  void ApplyRecordedSettings(const RecordingHeader& h) {
    engine_->settings() = h.settings;
    engine_->texts().SetSystemLanguage(h.systemLanguage);
    ApplyVolumes();
  }

  void ApplyVolumes() {
    const Settings& s = engine_->settings();
    engine_->audio().SetMasterVolume(s.masterVolume);
    engine_->audio().SetGroupVolume(AudioGroup::kMusic, s.musicVolume);
    engine_->audio().SetGroupVolume(AudioGroup::kEffects, s.effectsVolume);
    engine_->audio().SetHeadphones(s.headphones);
  }

  // The data folder's run recording. Windowed runs keep one unless told
  // where to record.
  std::string RunRecordingPath() const {
    const DataFolder& data = engine_->dataFolder();
    return data.empty() ? "" : data.path() + "/run.noctarec";
  }

  // A run that did not end (the game or the tab was killed) is offered on
  // the title, or taken up at once with --continue. One of another build
  // can never be played again and goes.
  void FindUnfinishedRun() {
    if (player_ || !o_.recordFile.empty() || (!window_ && !o_.continueRun)) return;
    std::string path = RunRecordingPath();
    std::error_code ec;
    if (!path.empty() && std::filesystem::exists(path, ec)) {
      try {
        offer_ = Recording::Read(path);
        engine_->runState().resumeOffered = true;
      } catch (const RecordingError& e) {
        std::fprintf(stderr, "nocta: %s; it is removed\n", e.what());
        std::filesystem::remove(path, ec);
        engine_->dataFolder().Written();
      }
    }
    if (o_.continueRun && !offer_)
      throw Stop{2, "--continue: no unfinished run to continue" +
                        (path.empty() ? std::string() : " (looked for " + path + ")")};
  }

  void StartRecording() {
    if (player_) return;
    bool runOnly = o_.recordFile.empty();
    std::string path = runOnly ? (window_ ? RunRecordingPath() : "") : o_.recordFile;
    if (path.empty()) return;
    RecordingHeader h;
    h.build = BuildIdentity();
    h.seed = Random::seed();
    h.scene = scene_;
    h.systemLanguage = engine_->texts().systemLanguage();
    h.textLanguage = engine_->runState().textLanguage;
    h.captions = engine_->runState().captions;
    h.debug = engine_->runState().debug;
    h.screenWidth = engine_->ui().screenSize().x;
    h.screenHeight = engine_->ui().screenSize().y;
    h.settings = engine_->settings();
    recorder_ = std::make_unique<RunRecorder>(h, path, runOnly);
    recorder_->written = [this] { engine_->dataFolder().Written(); };
    input_->recorder = recorder_.get();
    engine_->runState().recording = true;
  }

  // Takes up the unfinished run: a new engine plays its recording from the
  // start as fast as it goes, then the player has it, paused, and its
  // recording goes on in the same file. Headless it is done at once; in a
  // window it goes on in slices, one a presented frame, behind the loading
  // curtain (the browser's loop must never block).
  void Continue() {
    StartResume();
    if (!window_)
      while (!ResumeSlice(std::numeric_limits<double>::infinity())) {
      }
  }

  void StartResume() {
    resumeStart_ = Clock::now();
    Recording rec = std::move(*offer_);
    offer_.reset();
    RecordingHeader header = rec.header;
    engine_->SetPlatform(nullptr);
    uiDrawing_.reset();
    input_.reset();
    recorder_.reset();
    engine_.reset();
    StartEngineFor(header);
    if (window_) window_->Rebind(*engine_);
    MeasureAndLayOut();
    // The new engine gets what the first one was given.
    engine_->world().services().Provide(&release_);
    engine_->dataFolder().Set(PreferencesFolder());
    ApplyRecordedSettings(header);
    resume_ = std::make_unique<TapePlayer>(std::move(rec));
    resume_->Prepare(*engine_);
    engine_->runState().recording = true;
    input_ = std::make_unique<RunInput>(*engine_, nullptr, nullptr, nullptr);
    input_->player = resume_.get();
    engine_->SetPlatform(input_.get());
    if (window_) curtain_ = std::make_unique<ResumeCurtain>(window_->renderer());
    engine_->scenes().LoadNow(header.scene);
  }

  // Simulates recorded frames for about `seconds` of wall time; true once
  // the run is taken up.
  bool ResumeSlice(double seconds) {
    auto t0 = Clock::now();
    for (size_t n = 0; !resume_->finished(); ++n) {
      if (n % 32 == 31 && SecondsSince(t0) >= seconds) break;
      float dt = resume_->Before(*engine_);
      engine_->Frame(dt);
      resume_->After(*engine_);
      // What the run saved then is not saved again.
      engine_->runState().recordingCopyAsked = false;
    }
    if (!resume_->finished()) return false;
    FinishResume();
    return true;
  }

  // A slice, then the window answers and shows how far the run is.
  void ResumeInTheWindow() {
    if (ResumeSlice(kResumeSliceSeconds)) return;
    idle_.BeginFrame();
    window_->PollInput(idle_);
    const auto& frames = resume_->recording().frames;
    curtain_->SetProgress(static_cast<float>(resume_->frame()) /
                          static_cast<float>(std::max<size_t>(1, frames.size())));
    window_->RenderOverlays();
  }

  void FinishResume() {
    const Recording& rec = resume_->recording();
    size_t frames = rec.frames.size();
    scene_ = rec.header.scene;
    if (dump_) dump_.emplace(o_.dumpFile, scene_, Random::seed());
    Surroundings now = resume_->surroundings();
    recorder_ = std::make_unique<RunRecorder>(rec.header, RunRecordingPath(), true);
    recorder_->written = [this] { engine_->dataFolder().Written(); };
    recorder_->Continue(rec, now);
    curtain_.reset();
    resume_.reset();
    seen_.state = now.network;
    ConnectInput();
    if (window_) last_ = Clock::now();
    if (engine_->world().FindComponent<PauseMenu>()) engine_->SetPaused(true);
    double seconds = SecondsSince(resumeStart_);
    std::fprintf(stderr, "continued: %zu frames (%.1f s of play) in %.3f s\n", frames,
                 engine_->time().realTime, seconds);
  }

  // The title's answer to the offer, after the frame it was given in.
  void TakeResumeChoice() {
    RunState& rs = engine_->runState();
    if (rs.resumeChoice == RunState::Resume::kUndecided) return;
    auto choice = std::exchange(rs.resumeChoice, RunState::Resume::kUndecided);
    rs.resumeOffered = false;
    if (!offer_) return;
    if (choice == RunState::Resume::kContinue) return Continue();
    offer_.reset();
    std::error_code ec;
    std::filesystem::remove(RunRecordingPath(), ec);
    engine_->dataFolder().Written();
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
    // A replay ends with its recording, unless told to stop sooner.
    if (player_ && !o_.frames && !o_.seconds) {
      frames_.reset();
      untilTime_.reset();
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
    if (resume_) {
      ResumeInTheWindow();
      return !window_->quitRequested();
    }
    if (TimeToEnd()) return false;
    if (!player_ && window_ && window_->paused()) {
      // In the background the process may be killed without a word (a
      // phone discarding a tab): the recording is written out as it goes.
      if (!inBackground_ && recorder_) recorder_->Flush();
      inBackground_ = true;
      WaitInTheBackground();
      return true;
    }
    inBackground_ = false;
    float dt = player_ ? player_->Before(*engine_) : NextFrameTime();
    if (recorder_) recorder_->BeforeFrame(engine_->paused());
    ShootIfDue(dt);
    double cpu0 = window_ ? SdlPlatform::ThreadCpuSeconds() : 0;
    engine_->Frame(dt);
    if (player_) player_->After(*engine_);
    if (recorder_) recorder_->EndFrame(dt, *engine_);
    ++done_;
    Sample(cpu0);
    DumpDue(engine_->time().realTime);
    // Gone and back within one frame's events (a browser tab): the game
    // still waits in its pause menu.
    if (!player_ && window_ && window_->events().TakeLeftForeground() && !window_->paused() &&
        engine_->world().FindComponent<PauseMenu>())
      engine_->SetPaused(true);
    TakeRecordingCopy();
    TakeResumeChoice();
    return true;
  }

  // The pause menu's copy of the recording, after the frame it was asked
  // in: a file beside the recording named by the local time, which in the
  // browser goes to the player as a download.
  void TakeRecordingCopy() {
    if (!std::exchange(engine_->runState().recordingCopyAsked, false)) return;
    if (!recorder_) return;
    std::string folder = engine_->dataFolder().path();
    if (folder.empty()) folder = std::filesystem::path(recorder_->path()).parent_path().string();
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string base = (folder.empty() ? "" : folder + "/") + "recording-" + stamp;
    std::string path = base + ".noctarec";
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(path, ec); ++n)
      path = base + "-" + std::to_string(n) + ".noctarec";
    if (!recorder_->SaveCopy(path)) return;
    std::fprintf(stderr, "nocta: the recording so far is saved as %s\n", path.c_str());
    web_page::OfferDownload(path, "application/octet-stream", false);
  }

#ifdef __EMSCRIPTEN__
 public:
  // The state as --dump writes it, at any time: the browser has no file to
  // read at the end of a run, so the page's tests ask for it.
  // The snapshot, with where the live canvases' buttons are on the screen
  // (pixels from the bottom-left) and the safe part they must keep to.
  std::string StateNow() {
    Json state = Dump::Take(*engine_);
    struct Buttons : UiVisitor {
      Json list = Json::array();
      bool Enter(const UiElement& e) override {
        if (e.button)
          list.push_back({{"path", e.object->Path()},
                          {"rect", {e.screen.x, e.screen.y, e.screen.w, e.screen.h}}});
        return true;
      }
    } buttons;
    UiSystem& ui = engine_->ui();
    for (Canvas* c : ui.canvases()) UiLayout::Walk(*c, ui.screen(), &buttons);
    UiRect safe = ui.safeRect();
    state["ui"] = {{"screen", {ui.screenSize().x, ui.screenSize().y}},
                   {"safe", {safe.x, safe.y, safe.w, safe.h}},
                   {"buttons", buttons.list}};
    // The scale the last frame's 3D view was drawn at: what the automatic
    // mode settled on.
    if (window_) state["renderScale"] = window_->renderer().stats().renderScale;
    return state.dump();
  }

  void FlushRecording() {
    if (recorder_) recorder_->Flush();
  }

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
    if (player_ && player_->finished()) return true;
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
    if (recorder_) recorder_->BeginBetween(engine_->input());
    window_->PollInput(engine_->input());
    if (recorder_) recorder_->EndBetween(engine_->input());
    backgroundSeconds_ += SecondsSince(start);
    last_ = Clock::now();
    if (!window_->paused() && engine_->world().FindComponent<PauseMenu>()) engine_->SetPaused(true);
  }

  float NextFrameTime() {
    if (!window_) return fixedDt_;
    auto now = Clock::now();
    // Real time, but never a huge step after a stall; in whole ticks, which
    // the recording keeps in two bytes, the rest carried to the next frame.
    double elapsed = std::chrono::duration<double>(now - last_).count() + tickCarry_;
    last_ = now;
    if (elapsed > 0.1) elapsed = 0.1;
    float dt = TickTime(static_cast<uint64_t>(std::llround(std::max(0.0, elapsed) / kFrameTick)));
    tickCarry_ = elapsed - dt;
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
    // The picture taker goes with the window, before the engine.
    if (engine_) engine_->world().services().Provide<ScreenGrab>(nullptr);
  }

 private:
  const Options& o_;
  std::string scene_;
  std::optional<Timeline> timeline_;
  std::unique_ptr<Font> font_;  // headless text measuring; outlives the engine
  // The machine's services and the release, provided to the engine in a
  // window (the release always); they outlive it.
  SystemReachability reachability_;
  SdlOpener opener_;
  ReleaseSettings release_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SdlPlatform> window_;
  std::unique_ptr<Autoplay> bot_;
  std::unique_ptr<RunInput> input_;
  std::unique_ptr<SdlScreenGrab> grab_;
  std::unique_ptr<UiRenderer> uiDrawing_;
  ScriptedReachability seen_;
  std::unique_ptr<TapePlayer> player_;
  // An unfinished run being simulated again, and the curtain over it.
  std::unique_ptr<TapePlayer> resume_;
  std::unique_ptr<ResumeCurtain> curtain_;
  Clock::time_point resumeStart_;
  Input idle_;  // the window's input while it only has to answer
  std::unique_ptr<RunRecorder> recorder_;
  std::optional<Recording> offer_;

  float fixedDt_ = 1.0f / 60;
  std::optional<int64_t> frames_;
  std::optional<double> untilTime_;
  double backgroundSeconds_ = 0;
  double tickCarry_ = 0;
  bool inBackground_ = false;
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

// Called by the page as the tab goes to the background or away: a hidden
// tab gets no frames, so the run's recording is written out now, not at its
// next second, and a tab the browser discards meanwhile keeps all of it.
extern "C" EMSCRIPTEN_KEEPALIVE void nocta_web_flush() {
  if (nocta::browserRun) nocta::browserRun->FlushRecording();
}
#endif

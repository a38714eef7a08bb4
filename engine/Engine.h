#pragma once
// The engine: one instance per run (or per test), owned by the app or the
// test. It owns the world of objects, time, input, content, scene loading,
// tweens, audio, animation, the user interface, the texts' languages, the
// player's settings and data folder, provides them to the world's components
// as services, and runs the frame. It also provides headless stand-ins for
// the machine's services (a scripted network, a recording system opener, its
// own advert video); the app provides the platform's in their place, and a
// test its fakes, through world().services().
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/SceneManager.h"
#include "engine/ads/RewardedVideo.h"
#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/core/AssetsFolder.h"
#include "engine/core/Content.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Input.h"
#include "engine/core/Reachability.h"
#include "engine/core/RunState.h"
#include "engine/core/Settings.h"
#include "engine/core/SystemOpener.h"
#include "engine/core/TextTable.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/UiSystem.h"

namespace nocta {

struct EngineOptions {
  std::string assetsDir = ProcessAssets().dir;  // --assets, NOCTA_ASSETS, beside the executable
  bool headless = true;                         // no window, GPU or audio device
  uint64_t seed = 0;                            // used when seeded
  bool seeded = false;                          // otherwise the clock seeds the generator
  int maxStepsPerFrame = 8;                     // a stall never runs more physics steps than this
};

// Where the frame's time went, per step, for --stats and the benchmarks.
// Filled only while profiling is on: reading the clock around every step
// costs as much as a headless frame.
struct FrameProfile {
  enum Step {
    kInput,
    kStart,
    kPhysics,
    kUpdate,
    kNavigation,
    kRoutines,
    kTweens,
    kAnimation,
    kLate,
    kAudio,
    kRender,
    kEnd,
    kCount
  };
  std::array<double, kCount> seconds{};  // of the last frame
  double total = 0;
};

// A backend that drives the window, reads devices and draws. Absent headless.
class Platform {
 public:
  virtual ~Platform() = default;
  virtual void PollInput(Input& input) = 0;  // step 1
  virtual void Render() = 0;                 // step 9
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;

  const EngineOptions& options() const { return options_; }
  World& world() { return world_; }
  Physics& physics() { return physics_; }
  Navigation& navigation() { return navigation_; }
  Time& time() { return time_; }
  Input& input() { return input_; }
  Content& content() { return content_; }
  SceneManager& scenes() { return scenes_; }
  Tweens& tweens() { return tweens_; }
  Audio& audio() { return audio_; }
  Animation& animation() { return animation_; }
  UiSystem& ui() { return ui_; }
  DebugWindows& debugWindows() { return debugWindows_; }
  FrameProfile& profile() { return profile_; }
  void SetProfiling(bool on) { profiling_ = on; }
  RunState& runState() { return run_; }
  TextTable& texts() { return texts_; }
  Settings& settings() { return settings_; }
  DataFolder& dataFolder() { return dataFolder_; }
  // The network the engine answers with unless the platform provides the
  // machine's: scripts and replays set its state.
  ScriptedReachability& scriptedNetwork() { return network_; }
  void SetPlatform(Platform* p) { platform_ = p; }

  // One frame of `dt` seconds (engine time advances by dt × timeScale).
  void Frame(float dt);
  // A paused engine keeps drawing and reading input, advances unscaled
  // tweens and updates only components that run while paused; engine time,
  // physics, routines and animation stand still.
  void SetPaused(bool paused) { run_.paused = paused; }
  bool paused() const { return run_.paused; }
  // Run after each physics step's simulation and contact callbacks.
  std::function<void(float)> physicsStep;
  // Called by the frame just before it ends (the headless runner's dump).
  std::function<void()> endOfFrameHook;

 private:
  struct Step;
  static const Step kFrame[];
  void ReadInput();
  void RunStarts();
  void RunPhysics();
  void RunUpdates();
  void MoveAgents();
  void ResumeRoutines();
  void AdvanceTweens();
  void EvaluateAnimation();
  void RunLateUpdates();
  void AdvanceAudio();
  void Render();
  void EndFrame();

  EngineOptions options_;
  World world_;
  Physics physics_;  // after the world: gone first, so colliders tear down quietly
  Navigation navigation_{world_};
  Time time_;
  Input input_;
  Content content_;
  SceneManager scenes_;
  Tweens tweens_;
  Audio audio_;
  Animation animation_;
  UiSystem ui_;
  DebugWindows debugWindows_;
  RunState run_;
  Settings settings_;
  TextTable texts_{run_, settings_};  // English read from assets/texts/en.json
  DataFolder dataFolder_;
  ScriptedReachability network_;
  RecordingOpener opener_;
  RewardedVideo video_{world_.services()};
  FrameProfile profile_;
  Platform* platform_ = nullptr;
  double accumulator_ = 0;
  bool profiling_ = false;
  static inline bool exists_ = false;
};

// Engine types that scenes can name (UI widgets, audio sources, animators).
void RegisterEngineTypes();

}  // namespace nocta

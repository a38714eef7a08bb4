#include "engine/Engine.h"

#include <cassert>
#include <chrono>

#include "engine/core/Random.h"

namespace nocta {

namespace {
using Clock = std::chrono::steady_clock;

}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      content_(world_, options_.assetsDir),
      scenes_(world_, content_, time_),
      audio_(time_, options_.headless) {
  assert(!exists_ && "one engine at a time");
  // Broken shipped texts stop the run here, before the engine counts as
  // built.
  texts_.Load(options_.assetsDir + "/texts/en.json");
  exists_ = true;
  Services& s = world_.services();
  s.Provide(&physics_);
  s.Provide(&navigation_);
  s.Provide(&time_);
  s.Provide(&input_);
  s.Provide(&content_);
  s.Provide(&scenes_);
  s.Provide(&tweens_);
  s.Provide(&audio_);
  s.Provide(&animation_);
  s.Provide(&ui_);
  s.Provide(&debugWindows_);
  s.Provide(&run_);
  s.Provide(&texts_);
  s.Provide(&settings_);
  s.Provide(&dataFolder_);
  s.Provide<Reachability>(&network_);
  s.Provide<SystemOpener>(&opener_);
  s.Provide(&video_);
  Random::Seed(options_.seeded ? options_.seed
                               : static_cast<uint64_t>(Clock::now().time_since_epoch().count()));
  RegisterEngineTypes();
}

Engine::~Engine() { exists_ = false; }

// The frame: one ordered list of steps. Paused, only the steps marked so
// run: input and the UI, the updates of components that run while paused
// (the pause menu), unscaled tweens, drawing and the end of the frame.
struct Engine::Step {
  FrameProfile::Step id;
  bool whilePaused;
  void (Engine::*run)();
};

const Engine::Step Engine::kFrame[] = {
    {FrameProfile::kInput, true, &Engine::ReadInput},
    {FrameProfile::kStart, false, &Engine::RunStarts},
    {FrameProfile::kPhysics, false, &Engine::RunPhysics},
    {FrameProfile::kUpdate, true, &Engine::RunUpdates},
    {FrameProfile::kNavigation, false, &Engine::MoveAgents},
    {FrameProfile::kRoutines, false, &Engine::ResumeRoutines},
    {FrameProfile::kTweens, true, &Engine::AdvanceTweens},
    {FrameProfile::kAnimation, false, &Engine::EvaluateAnimation},
    {FrameProfile::kLate, false, &Engine::RunLateUpdates},
    {FrameProfile::kAudio, false, &Engine::AdvanceAudio},
    {FrameProfile::kRender, true, &Engine::Render},
    {FrameProfile::kEnd, true, &Engine::EndFrame},
};

void Engine::Frame(float dt) {
  Clock::time_point frameStart;
  if (profiling_) frameStart = Clock::now();
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = run_.paused ? 0.0f : dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.realTime += dt;
  ++time_.frame;
  world_.routines().SetClock(time_.time, time_.realTime, time_.frame);
  tweens_.BeginFrame();

  const bool paused = run_.paused;  // a step may pause; the frame runs as it began
  for (const Step& step : kFrame) {
    if (paused && !step.whilePaused) {
      profile_.seconds[step.id] = 0;
      continue;
    }
    if (!profiling_) {
      (this->*step.run)();
      continue;
    }
    auto t0 = Clock::now();
    (this->*step.run)();
    profile_.seconds[step.id] = std::chrono::duration<double>(Clock::now() - t0).count();
  }
  if (profiling_) profile_.total = std::chrono::duration<double>(Clock::now() - frameStart).count();
}

// 1. Input: devices become pointer, touch and key state; the UI routes new
//    pointers to the elements under them.
void Engine::ReadInput() {
  input_.BeginFrame();
  if (platform_) platform_->PollInput(input_);
  ui_.Update(input_);
}

// 2. Start for components enabled since the last frame.
void Engine::RunStarts() { world_.RunStarts(); }

// 3. Physics steps: fixed updates, simulation, contact callbacks (3D, then
//    the UI's 2D triggers). One
//    accumulator drives both; the cap keeps a stall or a resume from the
//    background from spiralling.
void Engine::RunPhysics() {
  accumulator_ += time_.deltaTime;
  int steps = 0;
  float saved = time_.deltaTime;
  time_.deltaTime = time_.fixedDeltaTime;
  time_.inFixedStep = true;
  while (accumulator_ + 1e-7 >= time_.fixedDeltaTime) {
    accumulator_ -= time_.fixedDeltaTime;
    if (++steps > options_.maxStepsPerFrame) {
      accumulator_ = 0;
      break;
    }
    world_.RunFixedUpdates();
    physics_.Step(time_.fixedDeltaTime);
    ui_.StepTriggers();
    if (physicsStep) physicsStep(time_.fixedDeltaTime);
  }
  time_.inFixedStep = false;
  time_.deltaTime = saved;
}

// 4. Updates (paused: only components that run while paused).
void Engine::RunUpdates() { world_.RunUpdates(run_.paused); }

// Navigation: a requested mesh build, then the agents walk (right after the
// updates, so a destination set in Update() is followed this frame).
void Engine::MoveAgents() { navigation_.Step(time_.deltaTime); }

// 5. Routines resume.
void Engine::ResumeRoutines() {
  world_.routines().ResumeDue(time_.time, time_.realTime, time_.frame);
}

// 6. Tweens advance (paused, the scaled delta is 0: only unscaled ones move).
void Engine::AdvanceTweens() { tweens_.Advance(time_.deltaTime, time_.unscaledDeltaTime); }

// 7. Animation is evaluated; clip events fire here.
void Engine::EvaluateAnimation() { animation_.Evaluate(); }

// 8. Late updates: anything that must see the final pose.
void Engine::RunLateUpdates() { world_.RunLateUpdates(); }

// Audio catches up with engine time (the device follows the time scale).
void Engine::AdvanceAudio() { audio_.Advance(); }

// 9. Rendering (absent headless).
void Engine::Render() {
  if (platform_) platform_->Render();
}

// 10. End of frame: routines waiting for it (after drawing, so a picture is
//     there), deferred destroys, then a finished scene load replaces the
//     scene.
void Engine::EndFrame() {
  world_.routines().ResumeEndOfFrame(time_.time, time_.realTime, time_.frame);
  world_.FinishFrame();
  scenes_.Advance();
  if (endOfFrameHook) endOfFrameHook();
}

}  // namespace nocta

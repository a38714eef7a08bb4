#include "engine/Engine.h"

#include <cassert>
#include <chrono>

#include "engine/core/Random.h"

namespace nocta {

namespace {
using Clock = std::chrono::steady_clock;

// Times one frame step into the profile.
class StepTimer {
 public:
  StepTimer(FrameProfile& p, FrameProfile::Step s) : p_(p), s_(s), t0_(Clock::now()) {}
  ~StepTimer() { p_.seconds[s_] = std::chrono::duration<double>(Clock::now() - t0_).count(); }

 private:
  FrameProfile& p_;
  FrameProfile::Step s_;
  Clock::time_point t0_;
};
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      content_(world_, options_.assetsDir),
      scenes_(world_, content_, time_),
      audio_(time_, options_.headless) {
  assert(!exists_ && "one engine at a time");
  exists_ = true;
  Content::SetCurrent(&content_);
  Services& s = world_.services();
  s.Provide(&physics_);
  s.Provide(&time_);
  s.Provide(&input_);
  s.Provide(&content_);
  s.Provide(&scenes_);
  s.Provide(&tweens_);
  s.Provide(&audio_);
  s.Provide(&animation_);
  s.Provide(&ui_);
  s.Provide(&run_);
  Random::Seed(options_.seeded ? options_.seed
                               : static_cast<uint64_t>(Clock::now().time_since_epoch().count()));
  RegisterEngineTypes();
}

Engine::~Engine() {
  Content::SetCurrent(nullptr);
  exists_ = false;
}

void Engine::Frame(float dt) {
  auto frameStart = Clock::now();
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = run_.paused ? 0.0f : dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.realTime += dt;
  ++time_.frame;
  world_.routines().SetClock(time_.time, time_.realTime, time_.frame);

  {  // 1. Input: devices become pointer, touch and key state; the UI routes
     //    new pointers to the elements under them.
    StepTimer t(profile_, FrameProfile::kInput);
    input_.BeginFrame();
    if (platform_) platform_->PollInput(input_);
    ui_.Update(input_);
  }
  if (run_.paused) {
    PausedFrame();
    return;
  }
  {  // 2. Start for components enabled since the last frame.
    StepTimer t(profile_, FrameProfile::kStart);
    world_.RunStarts();
  }
  {  // 3. Physics steps: fixed updates, simulation, contact callbacks. The
     //    cap keeps a stall or a resume from the background from spiralling.
    StepTimer t(profile_, FrameProfile::kPhysics);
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
      if (physicsStep) physicsStep(time_.fixedDeltaTime);
    }
    time_.inFixedStep = false;
    time_.deltaTime = saved;
  }
  {  // 4. Updates.
    StepTimer t(profile_, FrameProfile::kUpdate);
    world_.RunUpdates();
  }
  {  // 5. Routines resume.
    StepTimer t(profile_, FrameProfile::kRoutines);
    world_.routines().ResumeDue(time_.time, time_.realTime, time_.frame);
  }
  {  // 6. Tweens advance.
    StepTimer t(profile_, FrameProfile::kTweens);
    tweens_.Advance(time_.deltaTime, time_.unscaledDeltaTime);
  }
  {  // 7. Animation is evaluated (clip events fire here).
    StepTimer t(profile_, FrameProfile::kAnimation);
    animation_.Evaluate();
  }
  {  // 8. Late updates: anything that must see the final pose.
    StepTimer t(profile_, FrameProfile::kLate);
    world_.RunLateUpdates();
  }
  {  // 9. Rendering (absent headless); audio catches up with engine time.
    StepTimer t(profile_, FrameProfile::kRender);
    audio_.Advance();
    if (platform_) platform_->Render();
  }
  {  // 10. End of frame: routines waiting for it, deferred destroys, then a
     //     finished scene load replaces the scene.
    StepTimer t(profile_, FrameProfile::kEnd);
    world_.routines().ResumeEndOfFrame(time_.time, time_.realTime, time_.frame);
    world_.FinishFrame();
    scenes_.Advance();
    if (endOfFrameHook) endOfFrameHook();
  }
  profile_.total = std::chrono::duration<double>(Clock::now() - frameStart).count();
}

// The rest of a paused frame: what the pause menu needs and nothing more.
void Engine::PausedFrame() {
  world_.RunUpdates(true);
  tweens_.Advance(0, time_.unscaledDeltaTime);
  if (platform_) platform_->Render();
  world_.FinishFrame();
  scenes_.Advance();
  if (endOfFrameHook) endOfFrameHook();
}

}  // namespace nocta

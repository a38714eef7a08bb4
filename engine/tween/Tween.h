#pragma once
// One timed change of a value: waits out its delay, reads its start when it
// starts, moves towards its end along an easing curve for its duration, then
// runs its completion action once.
//
// Tweens are made by Tweens (the engine's tween manager), which owns them;
// the reference a maker returns is for configuring the tween at once (a
// finished tween is freed by the next tween step). To reach a tween later,
// keep a Handle<Tween>: it reads as empty as soon as the tween has finished
// (completed or stopped).
//
// A tween whose target (SetTarget, or the object a transform or widget
// tween was made for) is destroyed ends quietly: no completion action, no
// further writes.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"

namespace nocta {

class Component;
class Object;
class Sequence;
class Tweens;

class Tween {
 public:
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  virtual ~Tween();

  Tween& SetEase(Ease ease);
  // An unknown name falls back to the default curve and logs an error.
  Tween& SetEase(std::string_view name);
  // Seconds to wait before starting (the start value is read after it).
  Tween& SetDelay(float seconds);
  // Runs on unscaled time, so it keeps moving while the game is paused.
  // Ignored inside a sequence, which runs its parts on its own time.
  Tween& SetUnscaled(bool unscaled = true);
  // Runs once, when the tween reaches its end. Not run when it is stopped
  // or its target is destroyed.
  Tween& OnComplete(std::function<void()> action);
  // Ends the tween quietly once `target` is destroyed. Give a value tween
  // the object its getter and setter touch, so it never writes into a dead
  // one.
  Tween& SetTarget(const Object& target);
  Tween& SetTarget(const Component& target);

  // Jumps to the end now; the completion action runs.
  void Complete();
  // Stops where it is; the completion action does not run.
  void Stop();

  bool isActive() const { return state_ == State::Running; }
  bool isCompleted() const { return state_ == State::Completed; }
  float duration() const { return static_cast<float>(duration_); }
  float delay() const { return static_cast<float>(delay_); }
  bool isUnscaled() const { return unscaled_; }
  Ease ease() const { return ease_; }
  HandleTable::Id handleId() const { return id_; }

 protected:
  explicit Tween(double duration);

  // Called once, when the delay is over, before the first Apply: reads the
  // start value. False when the target is gone.
  virtual bool Begin() { return true; }
  // Writes the value at eased progress `p` (0 at the start, 1 at the end).
  // False when the target is gone.
  virtual bool Apply(float p) = 0;
  // Called when the tween is stopped (the completion action will not run).
  virtual void Stopped() {}

  double duration_;
  Ease ease_ = kDefaultEase;

 private:
  friend class Sequence;
  friend class Tweens;
  enum class State : uint8_t { Running, Completed, Stopped };

  // Advances by `dt` seconds; true once the tween has finished.
  bool Step(double dt);
  // Delay plus duration: the time it takes in a sequence.
  double length() const { return delay_ + duration_; }
  void Finish(bool completed);

  Tweens* manager_ = nullptr;
  Sequence* parent_ = nullptr;  // the sequence it is a part of, if any
  int32_t slot_ = -1;           // index among the manager's running tweens
  HandleTable::Id id_;
  HandleTable::Id target_;  // index 0: none
  double elapsed_ = 0;      // delay included
  double delay_ = 0;
  std::function<void()> onComplete_;
  State state_ = State::Running;
  bool started_ = false;
  bool unscaled_ = false;
  bool fresh_ = false;  // made in the frame being run: waits for the next step
};

}  // namespace nocta

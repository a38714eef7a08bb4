#include "engine/tween/Tween.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

namespace nocta {

namespace {
// Frame times summed in floating point land a hair short of a round
// duration; a tween this close to its end is at its end.
constexpr double kEndSlack = 1e-6;
}  // namespace

Tween::Tween(double duration) : duration_(std::max(duration, 0.0)) {
  id_ = HandleTable::Acquire(this);
}

Tween::~Tween() { HandleTable::Release(id_); }

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetEase(std::string_view name) {
  if (auto e = EaseFromName(name)) {
    ease_ = *e;
  } else {
    Log::Error("tween: unknown easing \"" + std::string(name) + "\", using " +
               std::string(EaseName(kDefaultEase)));
    ease_ = kDefaultEase;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(static_cast<double>(seconds), 0.0);
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
  onComplete_ = std::move(action);
  return *this;
}

Tween& Tween::SetTarget(const Object& target) {
  target_ = target.handleId();
  return *this;
}

Tween& Tween::SetTarget(const Component& target) {
  target_ = target.handleId();
  return *this;
}

void Tween::Complete() {
  if (!isActive()) return;
  // Completion actions may make or end tweens: keep them all alive until
  // this call is over.
  Tweens::Busy busy(*manager_);
  elapsed_ = std::max(elapsed_, length());
  Step(0);
}

void Tween::Stop() {
  if (isActive()) Finish(false);
}

bool Tween::Step(double dt) {
  if (state_ != State::Running) return true;
  elapsed_ += dt;
  if (target_.index != 0 && !HandleTable::Resolve(target_)) {
    Finish(false);
    return true;
  }
  if (elapsed_ < delay_) return false;
  if (!started_) {
    started_ = true;
    if (!Begin()) {
      Finish(false);
      return true;
    }
  }
  double t = elapsed_ - delay_;
  bool done = t >= duration_ - kEndSlack;
  float p = done ? 1.0f : static_cast<float>(t / duration_);
  if (!Apply(Eased(ease_, p))) {
    Finish(false);
    return true;
  }
  // A completion action run inside Apply (a sequence's part) may have ended
  // this tween already.
  if (state_ != State::Running) return true;
  if (done) Finish(true);
  return done;
}

void Tween::Finish(bool completed) {
  state_ = completed ? State::Completed : State::Stopped;
  HandleTable::Release(id_);
  id_ = {};
  if (manager_) manager_->needsSweep_ = true;
  if (!completed) {
    Stopped();
    return;
  }
  if (onComplete_) {
    // Moved out first: the action may set a new completion action on this
    // very tween, which must not destroy the one still running.
    auto action = std::move(onComplete_);
    onComplete_ = nullptr;
    action();
  }
}

}  // namespace nocta

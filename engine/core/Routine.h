#pragma once
// Resumable routines: C++20 coroutines owned by a component.
//
//   Routine Blink() { co_await Seconds(0.5); Show(); co_await NextFrame(); ... }
//   StartRoutine(Blink());
//
// Starting a routine runs its first step at once, inside the start call.
// The scheduler resumes it in the frame's routine step (or at the end of the
// frame for EndOfFrame). A routine ends early when its owner is destroyed or
// its object deactivated; its frame is then destroyed at the next safe point
// (never while it is running).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace nocta {

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double seconds =
      0;  // duration for Seconds / RealSeconds, resolved to a deadline by the scheduler
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using HandleType = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(HandleType h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  HandleType Release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  HandleType h_;
};

namespace detail {
struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) { h.promise().wait = std::move(state); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits in scaled engine time; always at least until the next frame.
inline detail::WaitAwaiter Seconds(double s) { return {{WaitKind::Seconds, s, {}}}; }
// Waits in unscaled time.
inline detail::WaitAwaiter RealSeconds(double s) { return {{WaitKind::RealSeconds, s, {}}}; }
inline detail::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0, {}}}; }
inline detail::WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0, {}}}; }
// Checked once per frame in the routine step.
inline detail::WaitAwaiter Until(std::function<bool()> condition) {
  return {{WaitKind::Until, 0, std::move(condition)}};
}

}  // namespace nocta

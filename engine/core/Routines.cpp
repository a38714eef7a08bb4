#include "engine/core/Routines.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/core/Component.h"

namespace nocta {

void Routine::promise_type::unhandled_exception() {
  // A routine that throws is a programming error: stop with the message.
  try {
    throw;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "nocta: routine failed: %s\n", e.what());
  }
  std::terminate();
}

Routines::~Routines() {
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
}

void Routines::Arm(Entry& e, double time, double realTime, uint64_t frame) {
  WaitState& w = e.handle.promise().wait;
  e.notBeforeFrame = frame + 1;
  switch (w.kind) {
    case WaitKind::Seconds:
      e.deadline = time + w.seconds;
      break;
    case WaitKind::RealSeconds:
      e.deadline = realTime + w.seconds;
      break;
    case WaitKind::EndOfFrame:
      e.notBeforeFrame = frame;
      break;
    default:
      break;
  }
}

bool Routines::Due(const Entry& e, double time, double realTime, uint64_t frame) const {
  if (e.cancelled || e.running || frame < e.notBeforeFrame) return false;
  const WaitState& w = e.handle.promise().wait;
  switch (w.kind) {
    case WaitKind::Seconds:
      return time + 1e-9 >= e.deadline;
    case WaitKind::RealSeconds:
      return realTime + 1e-9 >= e.deadline;
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Until:
      return !w.condition || w.condition();
    case WaitKind::EndOfFrame:
      return false;  // only the end-of-frame pass resumes these
    case WaitKind::None:
      return true;
  }
  return false;
}

void Routines::Run(Entry& e, double time, double realTime, uint64_t frame) {
  if (!e.owner) {  // owner gone since the routine last ran
    e.cancelled = true;
    needsSweep_ = true;
    return;
  }
  e.running = true;
  e.handle.promise().wait = {};
  e.handle.resume();
  e.running = false;
  if (e.handle.done() || e.cancelled) {
    e.cancelled = true;
    needsSweep_ = true;
  } else {
    Arm(e, time, realTime, frame);
  }
}

void Routines::Start(Component& owner, Routine r, bool survivesDeactivation) {
  auto h = r.Release();
  if (!h) return;
  auto e = std::make_unique<Entry>();
  e->handle = h;
  e->owner = Handle<Component>(&owner);
  e->survives = survivesDeactivation;
  Entry& ref = *e;
  // Register first so that a routine that stops its owner during its first
  // step is found and cancelled like any other.
  entries_.push_back(std::move(e));
  Run(ref, time_, realTime_, frame_);
}

void Routines::ResumeDue(double time, double realTime, uint64_t frame) {
  SetClock(time, realTime, frame);
  // Routines started while resuming are not resumed again in this pass.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (Due(e, time, realTime, frame)) Run(e, time, realTime, frame);
  }
  Sweep();
}

void Routines::ResumeEndOfFrame(double time, double realTime, uint64_t frame) {
  SetClock(time, realTime, frame);
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (!e.cancelled && !e.running && e.handle.promise().wait.kind == WaitKind::EndOfFrame &&
        frame >= e.notBeforeFrame)
      Run(e, time, realTime, frame);
  }
  Sweep();
}

void Routines::StopOwnedBy(const Component& owner, bool includeSurvivors) {
  for (auto& e : entries_) {
    if (e->cancelled) continue;
    Component* o = e->owner.get();
    if ((o == &owner || !o) && (includeSurvivors || !e->survives)) {
      e->cancelled = true;
      needsSweep_ = true;
    }
  }
}

void Routines::Sweep() {
  if (!needsSweep_) return;
  needsSweep_ = false;
  // Entries still running (a routine that stopped itself) are freed by the
  // next sweep, after they have suspended.
  auto keep = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](const auto& e) { return !e->cancelled || e->running; });
  for (auto it = keep; it != entries_.end(); ++it) (*it)->handle.destroy();
  entries_.erase(keep, entries_.end());
  for (auto& e : entries_)
    if (e->cancelled) needsSweep_ = true;
}

}  // namespace nocta

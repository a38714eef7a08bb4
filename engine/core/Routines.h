#pragma once
// The scheduler of resumable routines. Each routine belongs to a component;
// it is resumed in the frame's routine step when its wait is over, and
// destroyed when it finishes, when its owner stops it, or when the owner is
// destroyed (or deactivated, unless it survives deactivation).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace nocta {

class Component;

class Routines {
 public:
  Routines() = default;
  Routines(const Routines&) = delete;
  ~Routines();

  // Runs the first step at once; keeps the routine if it is not finished.
  void Start(Component& owner, Routine r, bool survivesDeactivation);
  // Resumes routines whose wait is over (all but end-of-frame waits).
  void ResumeDue(double time, double realTime, uint64_t frame);
  // Resumes routines waiting for the end of the frame.
  void ResumeEndOfFrame(double time, double realTime, uint64_t frame);
  void StopOwnedBy(const Component& owner, bool includeSurvivors);
  size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    Routine::HandleType handle;
    Handle<Component> owner;
    bool survives = false;
    bool running = false;
    bool cancelled = false;
    double deadline = 0;
    uint64_t notBeforeFrame = 0;
  };
  // Resolves the wait the routine just suspended on into a deadline.
  void Arm(Entry& e, double time, double realTime, uint64_t frame);
  bool Due(const Entry& e, double time, double realTime, uint64_t frame) const;
  void Run(Entry& e, double time, double realTime, uint64_t frame);
  void Sweep();

  std::vector<std::unique_ptr<Entry>> entries_;
  double time_ = 0, realTime_ = 0;
  uint64_t frame_ = 0;
  bool needsSweep_ = false;

  friend class Engine;
  void SetClock(double time, double realTime, uint64_t frame) {
    time_ = time;
    realTime_ = realTime;
    frame_ = frame;
  }
};

}  // namespace nocta

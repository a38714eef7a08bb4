#pragma once
// Plays a recording back into an engine: before each frame the input read
// between frames and the runner's pause, in the frame's input step the
// devices' input and what the machine told the game, each onto the same
// state the recorded run had there, and the scripted commands it ran.
#include <cstddef>

#include "app/InputTape.h"
#include "app/Recording.h"

namespace nocta {

class Engine;

class TapePlayer {
 public:
  explicit TapePlayer(Recording recording);

  // Sets the engine's start as the recorded run had it (the interface's
  // screen); call before the first scene loads.
  void Prepare(Engine& engine) const;
  bool finished() const { return next_ >= rec_.frames.size(); }
  // Before the engine's frame; gives the frame's time step.
  float Before(Engine& engine);
  // In the frame's input step.
  void During(Engine& engine);
  // After the engine's frame.
  void After(Engine& engine);

  size_t frame() const { return next_; }
  const Recording& recording() const { return rec_; }
  const Surroundings& surroundings() const { return s_; }

 private:
  Recording rec_;
  size_t next_ = 0;
  Surroundings s_;
  std::vector<TimelineCommand> acted_;
};

}  // namespace nocta

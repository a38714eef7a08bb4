#pragma once
// The tween manager. (Interface being built; see the tween module.)
#include <cstddef>

namespace nocta {

class Tweens {
 public:
  // Advances every running tween; unscaled tweens use the unscaled delta.
  void Advance(float dt, float unscaledDt);
  // Ends every tween at once: each jumps to its end state and its
  // completion action runs; then all are removed.
  void CompleteAll();
  size_t activeCount() const { return 0; }
};

}  // namespace nocta

#pragma once
// Audio playback. (Interface being built; see the audio module.)

namespace nocta {

class Audio {
 public:
  explicit Audio(bool headless) : headless_(headless) {}
  // Brings playing state up to engine time `time`.
  void Advance(double time);

 private:
  bool headless_;
};

}  // namespace nocta

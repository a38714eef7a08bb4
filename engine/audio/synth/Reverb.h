#pragma once
// A small room: parallel damped feedback delays, then diffusing all-passes.
// Four and two of them are enough for a sense of space behind the music and
// keep a long clip cheap.
#include <cstddef>
#include <span>
#include <vector>

namespace nocta::synth {

class Reverb {
 public:
  // size 0 ... 1 (longer tail), damping 0 ... 1 (darker tail).
  Reverb(int sampleRate, float size, float damping);
  // The wet signal for one dry sample.
  float Process(float x);
  // Adds the reverberation of `x` to itself as though it repeated forever:
  // the tail of its end rings on into its start, so a loop has no seam.
  void AddLooped(std::span<float> x, float wet, double tailSeconds, int sampleRate);

 private:
  struct Line {
    std::vector<float> buffer;
    size_t at = 0;
    float store = 0;
  };
  Line combs_[4];
  Line allpasses_[2];
  float feedback_, damping_;
};

}  // namespace nocta::synth

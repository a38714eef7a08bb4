#pragma once
// A piano-like voice for the music: a stiff string's partials (each a little
// sharper than a whole multiple), two strings a few cents apart on the low
// partials so the tone beats slowly, a soft hammer thump, and higher
// partials dying sooner, as on a struck string.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/synth/Sources.h"

namespace nocta::synth {

class Piano {
 public:
  explicit Piano(int sampleRate, uint32_t seed = 7) : rate_(sampleRate), noise_(seed) {}
  // Adds a note (MIDI number; fractional for a detuned key) struck at `at`
  // seconds, velocity 0 ... 1, held `hold` seconds, then damped. `wrap` lets
  // its tail run on from the end of the buffer into the start (loops).
  void Note(std::span<float> out, double at, double note, float velocity, double hold, bool wrap);

 private:
  int rate_;
  Noise noise_;
  std::vector<float> voice_;
};

}  // namespace nocta::synth

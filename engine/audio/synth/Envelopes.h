#pragma once
// Amplitude shapes over time (seconds) for the clip synthesiser.
#include <cmath>

#include "engine/audio/synth/Sources.h"

namespace nocta::synth {

// Falls from 1 by 60 dB over t60; 0 before t = 0.
inline float Decay(double t, double t60) {
  return t < 0 ? 0.0f : static_cast<float>(std::exp(-kLn1000 * t / t60));
}

// A linear rise over `attack`, then Decay: a struck or plucked sound.
inline float Strike(double t, double attack, double t60) {
  if (t < 0) return 0;
  if (t < attack) return static_cast<float>(t / attack);
  return Decay(t - attack, t60);
}

// 0 before `start`, a smooth rise to 1 at `peak`, a smooth fall to 0 at
// `end`: swells such as a whoosh or a breath.
inline float Swell(double t, double start, double peak, double end) {
  if (t <= start || t >= end) return 0;
  double u = t < peak ? (t - start) / (peak - start) : (end - t) / (end - peak);
  return static_cast<float>(0.5 - 0.5 * std::cos(kTau / 2 * u));
}

// Moves from a to b as t goes 0 ... 1, along an exponential curve, which is
// how a pitch or a cutoff sweep sounds even.
inline double Glide(double a, double b, double t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return a * std::pow(b / a, t);
}

inline double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

}  // namespace nocta::synth

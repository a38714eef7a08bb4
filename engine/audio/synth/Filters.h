#pragma once
// Filters of the clip synthesiser.
#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Sources.h"

namespace nocta::synth {

// One-pole smoothing: a gentle low pass (and, subtracted, a high pass).
class OnePole {
 public:
  OnePole() = default;
  OnePole(double hz, int sampleRate) { SetCutoff(hz, sampleRate); }
  void SetCutoff(double hz, int sampleRate) { a_ = 1 - std::exp(-kTau * hz / sampleRate); }
  float Low(float x) { return y_ += a_ * (x - y_); }
  float High(float x) { return x - Low(x); }

 private:
  float a_ = 1, y_ = 0;
};

// State-variable filter (trapezoidal form): low, band and high pass of one
// input, and it stays stable while the cutoff sweeps every sample. The band
// pass has unit gain at its centre, so a higher q makes it narrower, not
// louder.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  Svf() = default;
  Svf(double hz, double q, int sampleRate) { Set(hz, q, sampleRate); }
  void Set(double hz, double q, int sampleRate) {
    double g = std::tan(kTau / 2 * std::min(hz, 0.49 * sampleRate) / sampleRate);
    k_ = 1 / q;
    a1_ = 1 / (1 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  Out Process(float x) {
    double v3 = x - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {static_cast<float>(v2), static_cast<float>(k_ * v1),
            static_cast<float>(x - k_ * v1 - v2)};
  }

 private:
  double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// A two-pole resonator driven by any input: each push sets it ringing at
// `hz`, dying away by 60 dB over `t60`. An impulse of 1 rings at amplitude 1.
class Resonator {
 public:
  Resonator(double hz, double t60, int sampleRate) {
    double r = std::exp(-kLn1000 / (t60 * sampleRate));
    double w = kTau * hz / sampleRate;
    b1_ = 2 * r * std::cos(w);
    b2_ = -r * r;
    g_ = std::sin(w);
  }
  float Process(float x) {
    double y = g_ * x + b1_ * y1_ + b2_ * y2_;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
  }

 private:
  double b1_, b2_, g_, y1_ = 0, y2_ = 0;
};

}  // namespace nocta::synth

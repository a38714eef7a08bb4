#include "engine/audio/synth/Piano.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Envelopes.h"
#include "engine/audio/synth/Filters.h"
#include "engine/audio/synth/Mixing.h"

namespace nocta::synth {

namespace {
constexpr int kPartials = 10;
constexpr double kStiffness = 0.0004;  // how far the partials stretch sharp
constexpr double kReleaseT60 = 0.35;   // a damper on the string
}  // namespace

void Piano::Note(std::span<float> out, double at, double note, float velocity, double hold,
                 bool wrap) {
  if (out.empty()) return;
  const double f0 = MidiHz(note);
  // Low strings ring longer; capped so a loop's end is quiet again.
  const double t60 = std::clamp(5.0 * std::pow(261.6 / f0, 0.5), 1.0, 4.5);
  const double length = std::min(hold + kReleaseT60 * 4 / 3, t60 * 4 / 3);
  voice_.assign(Frames(length, rate_), 0.0f);
  std::span<float> v(voice_);

  // A harder strike is brighter: the partials fall off more slowly.
  const double tilt = 1.8 - 0.8 * velocity;
  ModeBank bank;
  for (int n = 1; n <= kPartials; ++n) {
    double hz = n * f0 * std::sqrt(1 + kStiffness * n * n);
    if (hz >= 0.45 * rate_) break;
    double amp = std::pow(n, -tilt);
    double t60n = t60 / (1 + 0.6 * (n - 1));
    if (n <= 3) {
      double cents = 1.5 + 0.5 * n;
      bank.Add(hz, t60n, amp * 0.5, rate_);
      bank.Add(hz * std::pow(2, cents / 1200), t60n, amp * 0.5, rate_);
    } else {
      bank.Add(hz, t60n, amp, rate_);
    }
  }
  bank.AddTo(v);
  // The felt of the hammer: a short, dark knock under the tone.
  OnePole felt(std::min(4000.0, f0 * 6), rate_);
  const size_t thump = std::min(v.size(), Frames(0.03, rate_));
  for (size_t i = 0; i < thump; ++i)
    v[i] += 0.15f * felt.Low(noise_.Next()) * Decay(static_cast<double>(i) / rate_, 0.02);

  // Damped after the key is let go.
  const size_t held = std::min(v.size(), Frames(hold, rate_));
  const float step = static_cast<float>(std::exp(-kLn1000 / (kReleaseT60 * rate_)));
  float env = 1;
  for (size_t i = held; i < v.size(); ++i) v[i] *= (env *= step);

  const float gain = 0.25f + 0.75f * velocity;
  const size_t n = out.size();
  size_t i = std::min(n, Frames(at, rate_));
  if (i == n && !wrap) return;
  i %= n;
  for (size_t k = 0; k < v.size(); ++k) {
    out[i] += gain * v[k];
    if (++i == n) {
      if (!wrap) break;
      i = 0;
    }
  }
}

}  // namespace nocta::synth

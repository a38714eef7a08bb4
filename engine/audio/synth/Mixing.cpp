#include "engine/audio/synth/Mixing.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Filters.h"
#include "engine/audio/synth/Sources.h"

namespace nocta::synth {

namespace {
// A start index: past the end, the buffer's size, or for a wrapping hit the
// same place in the next repeat.
size_t StartIndex(std::span<float> out, int sampleRate, const Hit& hit) {
  size_t at = Frames(hit.at, sampleRate);
  if (hit.wrap && !out.empty()) return at % out.size();
  return std::min(out.size(), at);
}
// Adds add(k), for k = 0 ... count - 1, to the samples from `start` on,
// wrapping past the end when the hit wraps and stopping there when not.
template <class F>
void Place(std::span<float> out, size_t start, size_t count, bool wrap, F&& add) {
  size_t n = out.size();
  if (n == 0) return;
  if (!wrap)
    count = std::min(count, n - std::min(start, n));
  else
    count = std::min(count, n);
  size_t i = start % n;
  for (size_t k = 0; k < count; ++k) {
    out[i] += add(k);
    if (++i == n) i = 0;
  }
}
}  // namespace

size_t Frames(double seconds, int sampleRate) {
  return seconds > 0 ? static_cast<size_t>(std::lround(seconds * sampleRate)) : 0;
}

void AddModes(std::span<float> out, int sampleRate, Hit hit,
              std::initializer_list<ModeSpec> modes) {
  AddModes(out, sampleRate, hit, std::span<const ModeSpec>(modes.begin(), modes.size()));
}

void AddModes(std::span<float> out, int sampleRate, Hit hit, std::span<const ModeSpec> modes) {
  size_t start = StartIndex(out, sampleRate, hit);
  const size_t rise = Frames(hit.attack, sampleRate);
  for (const ModeSpec& m : modes) {
    double hz = m.hz * hit.pitch;
    if (hz >= 0.45 * sampleRate) continue;  // above what the clip can hold
    Mode mode(hz, m.t60, m.amplitude * hit.gain, sampleRate);
    Place(out, start, Frames(m.t60 * 4 / 3, sampleRate), hit.wrap, [&](size_t k) {
      float y = mode.Next();
      return k < rise ? y * static_cast<float>(k) / rise : y;
    });
  }
}

void AddNoiseBurst(std::span<float> out, int sampleRate, Hit hit, double hz, double q, double t60,
                   uint32_t seed) {
  Noise noise(seed);
  Svf band(hz * hit.pitch, q, sampleRate);
  // The band output of a narrow filter is quieter than its input; make up
  // for it so `gain` means about the same whatever the width.
  float makeup = static_cast<float>(std::sqrt(std::max(q, 0.5)));
  float step = static_cast<float>(std::exp(-kLn1000 / (t60 * sampleRate)));
  float env = hit.gain * makeup;
  size_t start = StartIndex(out, sampleRate, hit);
  Place(out, start, Frames(t60 * 4 / 3, sampleRate), hit.wrap, [&](size_t) {
    float y = band.Process(noise.Next()).band * env;
    env *= step;
    return y;
  });
}

void AddThump(std::span<float> out, int sampleRate, Hit hit, double fromHz, double toHz,
              double glide, double t60) {
  // The pitch moves by a constant ratio each sample until it arrives.
  const size_t glideFrames = Frames(glide, sampleRate);
  const double ratio = glideFrames ? std::pow(toHz / fromHz, 1.0 / glideFrames) : 1.0;
  double hz = (glideFrames ? fromHz : toHz) * hit.pitch;
  double phase = 0;
  float step = static_cast<float>(std::exp(-kLn1000 / (t60 * sampleRate)));
  float env = hit.gain;
  size_t start = StartIndex(out, sampleRate, hit);
  Place(out, start, Frames(t60 * 4 / 3, sampleRate), hit.wrap, [&](size_t k) {
    float y = static_cast<float>(std::sin(kTau * phase)) * env;
    phase += hz / sampleRate;
    if (phase >= 1) phase -= 1;
    if (k < glideFrames) hz *= ratio;
    env *= step;
    return y;
  });
}

double WholeCycles(double hz, double loopSeconds) {
  return std::max(1.0, std::round(hz * loopSeconds)) / loopSeconds;
}

float Peak(std::span<const float> x) {
  float p = 0;
  for (float v : x) p = std::max(p, std::abs(v));
  return p;
}

void Normalize(std::span<float> x, float peak) {
  float p = Peak(x);
  if (!(p > 0)) return;
  float g = peak / p;
  for (float& v : x) v *= g;
}

void FadeIn(std::span<float> x, double seconds, int sampleRate) {
  size_t n = std::min(x.size(), Frames(seconds, sampleRate));
  for (size_t i = 0; i < n; ++i)
    x[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kTau / 2 * static_cast<double>(i) / n));
}

void FadeOut(std::span<float> x, double seconds, int sampleRate) {
  size_t n = std::min(x.size(), Frames(seconds, sampleRate));
  for (size_t i = 0; i < n; ++i)
    x[x.size() - 1 - i] *=
        static_cast<float>(0.5 - 0.5 * std::cos(kTau / 2 * static_cast<double>(i) / n));
}

void SoftClip(std::span<float> x, float drive) {
  float norm = std::tanh(drive);
  for (float& v : x) v = std::tanh(v * drive) / norm;
}

}  // namespace nocta::synth

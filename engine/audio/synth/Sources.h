#pragma once
// Sound sources of the clip synthesiser. All of it is deterministic, so a
// clip comes out the same on every run and machine.
#include <cmath>
#include <cstdint>
#include <span>

namespace nocta::synth {

inline constexpr double kTau = 6.283185307179586;
// ln(1000): an amplitude falls by 60 dB when its exponent reaches this.
inline constexpr double kLn1000 = 6.907755278982137;

// White noise from a small xorshift generator: the clips do not draw on the
// engine's random generator, so making one never shifts the game's sequence.
class Noise {
 public:
  explicit Noise(uint32_t seed = 1) : s_(seed ? seed : 1) {}
  // In -1 ... 1.
  float Next() {
    Step();
    return static_cast<float>(static_cast<int32_t>(s_)) * (1.0f / 2147483648.0f);
  }
  // In 0 ... 1.
  float Unit() {
    Step();
    return static_cast<float>(s_ >> 8) * (1.0f / 16777216.0f);
  }
  float Range(float a, float b) { return a + (b - a) * Unit(); }

 private:
  void Step() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
  }
  uint32_t s_;
};

// A phase running 0 ... 1 at a set frequency, read as a sine or as a
// band-limited saw or square (polynomial smoothing at each jump, so bright
// waves do not alias into hiss).
class Oscillator {
 public:
  Oscillator(double hz, int sampleRate, double phase = 0)
      : phase_(phase), inc_(hz / sampleRate), rate_(sampleRate) {}
  void SetFrequency(double hz) { inc_ = hz / rate_; }

  float Sine() { return static_cast<float>(std::sin(kTau * Advance())); }
  float Saw() {
    double t = Advance();
    return static_cast<float>(2 * t - 1 - Blep(t));
  }
  float Square() {
    double t = Advance();
    double u = t + 0.5 < 1 ? t + 0.5 : t - 0.5;
    return static_cast<float>((t < 0.5 ? 1 : -1) + Blep(t) - Blep(u));
  }
  // True when the last read crossed the end of a cycle (pulse trains).
  bool wrapped() const { return wrapped_; }

 private:
  // Returns the phase before stepping.
  double Advance() {
    double t = phase_;
    phase_ += inc_;
    wrapped_ = phase_ >= 1;
    if (wrapped_) phase_ -= 1;
    return t;
  }
  double Blep(double t) const {
    if (t < inc_) {
      t /= inc_;
      return t + t - t * t - 1;
    }
    if (t > 1 - inc_) {
      t = (t - 1) / inc_;
      return t * t + t + t + 1;
    }
    return 0;
  }
  double phase_, inc_, rate_;
  bool wrapped_ = false;
};

// A decaying sinusoid: one partial of a struck string, board or bell. It
// rotates a complex number each sample (one complex multiply, no sine
// calls), which is what keeps the piano and the knocks cheap. The amplitude
// falls by 60 dB over `t60` seconds; it starts at sin(0), so without a click.
class Mode {
 public:
  Mode(double hz, double t60, double amplitude, int sampleRate) {
    double r = std::exp(-kLn1000 / (t60 * sampleRate));
    double w = kTau * hz / sampleRate;
    cr_ = r * std::cos(w);
    ci_ = r * std::sin(w);
    re_ = amplitude;
  }
  float Next() {
    float out = static_cast<float>(im_);
    double re = re_ * cr_ - im_ * ci_;
    im_ = re_ * ci_ + im_ * cr_;
    re_ = re;
    return out;
  }

 private:
  double re_ = 0, im_ = 0, cr_ = 1, ci_ = 0;
};

// Up to 16 decaying sinusoids summed: Mode's rotation, four partials to a
// vector operation. One partial's samples form a chain each step of which
// waits for the last; side by side, the partials keep the processor busy,
// which is what makes the piano music quick to make.
class ModeBank {
 public:
  static constexpr int kCapacity = 16;
  // False when the bank is full.
  bool Add(double hz, double t60, double amplitude, int sampleRate);
  // Adds the bank's next out.size() samples to `out`.
  void AddTo(std::span<float> out);

 private:
  typedef float Lanes __attribute__((vector_size(16)));  // four partials
  Lanes re_[4] = {}, im_[4] = {}, cr_[4] = {}, ci_[4] = {};
  int count_ = 0;
};

}  // namespace nocta::synth

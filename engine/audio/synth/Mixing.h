#pragma once
// Buffer-level helpers of the clip synthesiser: struck partials and noise
// bursts placed in time, levels, fades.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace nocta::synth {

// One partial of a struck thing.
struct ModeSpec {
  double hz, t60, amplitude;
};

// Where a struck sound goes: its start in seconds, its level, a factor on
// every partial's frequency, whether it may run on from the end of the
// buffer into its start (loops), and a rise time for its partials (a bell's
// high partials starting at full strength tick).
struct Hit {
  double at = 0;
  float gain = 1;
  double pitch = 1;
  bool wrap = false;
  double attack = 0;
};

size_t Frames(double seconds, int sampleRate);

// Adds the partials, each until it has died away by 80 dB.
void AddModes(std::span<float> out, int sampleRate, Hit hit, std::initializer_list<ModeSpec> modes);
void AddModes(std::span<float> out, int sampleRate, Hit hit, std::span<const ModeSpec> modes);
// Adds noise through a band pass round `hz`, dying away over `t60`: the
// contact of a hit, a scrape.
void AddNoiseBurst(std::span<float> out, int sampleRate, Hit hit, double hz, double q, double t60,
                   uint32_t seed);

// Adds a low sine whose pitch falls from `fromHz` to `toHz` over `glide`
// seconds while it dies away over `t60`: the thump of a drum, a heartbeat, a
// blow.
void AddThump(std::span<float> out, int sampleRate, Hit hit, double fromHz, double toHz,
              double glide, double t60);
// The frequency nearest `hz` that fits a whole number of cycles into a loop
// of `loopSeconds`, so that a steady tone joins its own start seamlessly.
double WholeCycles(double hz, double loopSeconds);

float Peak(std::span<const float> x);
// Scales so that the loudest sample reaches `peak` (silence stays silent).
void Normalize(std::span<float> x, float peak);
// Raised-cosine fades over the first or last `seconds`.
void FadeIn(std::span<float> x, double seconds, int sampleRate);
void FadeOut(std::span<float> x, double seconds, int sampleRate);
// Rounds off loud peaks (bounded by 1), which makes a sound louder for its
// peak level.
void SoftClip(std::span<float> x, float drive);

}  // namespace nocta::synth

// Loops for the hunt: the chase music and the dying drone. Every event sits
// on a grid that divides the loop, steady tones fit whole cycles into it and
// the room's tail is wrapped round, so each joins its own start.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/audio/synth/Envelopes.h"
#include "engine/audio/synth/Filters.h"
#include "engine/audio/synth/Mixing.h"
#include "engine/audio/synth/Recipes.h"
#include "engine/audio/synth/Reverb.h"
#include "engine/audio/synth/Sources.h"

namespace nocta::synth {

namespace {

double Seconds(size_t i, int sampleRate) { return static_cast<double>(i) / sampleRate; }

// A short, growling bass note: a saw and a square an octave below, through
// a resonant low pass that snaps shut (a pluck), gated before its slot ends.
void AddBassNote(std::span<float> out, int sr, double at, double hz, double gate, float gain,
                 bool accent) {
  Oscillator saw(hz, sr), sub(hz / 2, sr);
  Svf tone;
  const size_t a = std::min(out.size(), Frames(at, sr));
  const size_t n = Frames(gate + 0.02, sr);
  for (size_t k = 0; k < n && a + k < out.size(); ++k) {
    double t = Seconds(k, sr);
    if (k % 16 == 0) tone.Set(Glide(accent ? 2200 : 1400, 160, t / 0.12), 2, sr);
    float env = t < 0.003 ? static_cast<float>(t / 0.003)
                          : (t < gate ? 1.0f : static_cast<float>(1 - (t - gate) / 0.02));
    out[a + k] += gain * env * tone.Process(saw.Saw() + 0.5f * sub.Square()).low;
  }
}

// Strings stabbing a cluster: three slightly detuned saws a note, darkened,
// struck hard and dying within a bar.
void AddStab(std::span<float> out, int sr, double at, std::initializer_list<double> notes,
             float gain) {
  const size_t a = std::min(out.size(), Frames(at, sr));
  const size_t n = std::min(out.size() - a, Frames(0.7, sr));
  std::vector<float> env(n);
  for (size_t k = 0; k < n; ++k) env[k] = gain * 0.15f * Strike(Seconds(k, sr), 0.006, 0.5);
  for (double note : notes)
    for (double cents : {-7.0, 0.0, 7.0}) {
      Oscillator saw(MidiHz(note + cents / 100), sr, (cents + 7) / 21);
      OnePole dark(2800, sr), darker(2800, sr);
      for (size_t k = 0; k < n; ++k) out[a + k] += env[k] * darker.Low(dark.Low(saw.Saw()));
    }
}

void AddDrum(std::span<float> out, int sr, double at, float gain, uint32_t seed) {
  AddThump(out, sr, {at, gain}, 110, 42, 0.12, 0.28);
  AddNoiseBurst(out, sr, {at, 0.3f * gain}, 180, 0.7, 0.05, seed);
}

constexpr int kRoots[8] = {38, 38, 39, 39, 38, 38, 41, 40};  // D D Eb Eb D D F E

}  // namespace

// The hunter's chase: a low pedal of eighth notes in a 3-3-2 pattern whose
// root edges up and back, drums on the strong beats with a fill into the
// loop, ticking sixteenths, string stabs on a clashing cluster, and a high
// trembling minor second over a sub drone.
void Murder(std::span<float> out, int sr) {
  const double len = static_cast<double>(out.size()) / sr;
  const double beat = len / 32;  // 120 beats a minute
  for (int k = 0; k < 64; ++k) {
    int bar = k / 8, step = k % 8;
    bool accent = step == 0 || step == 3 || step == 6;
    double note = kRoots[bar] + (step == 7 ? 12 : 0);
    AddBassNote(out, sr, k * beat / 2, MidiHz(note), 0.2 * beat / 0.5, accent ? 1.0f : 0.6f,
                accent);
  }
  for (int bar = 0; bar < 8; ++bar) {
    double b0 = bar * 4 * beat;
    AddDrum(out, sr, b0, 1, 151 + bar);
    AddDrum(out, sr, b0 + 2 * beat, 0.8f, 161 + bar);
    AddDrum(out, sr, b0 + 3.5 * beat, 0.6f, 171 + bar);
    if (bar == 7) {  // a fill that throws the loop back to its start
      AddDrum(out, sr, b0 + 2.5 * beat, 0.6f, 181);
      AddDrum(out, sr, b0 + 3 * beat, 0.7f, 183);
      AddDrum(out, sr, b0 + 3.75 * beat, 0.5f, 185);
    }
  }
  for (int j = 0; j < 128; ++j)
    AddNoiseBurst(out, sr, {j * beat / 4, j % 4 == 2 ? 0.22f : 0.1f}, 8000, 1.5, 0.02, 200 + j);
  for (int bar = 0; bar < 8; bar += 2) AddStab(out, sr, bar * 4 * beat, {62, 63, 69}, 1);
  AddStab(out, sr, (7 * 4 + 2) * beat, {74, 75, 81}, 0.8f);

  Mode high1(WholeCycles(880, len), 1e9, 1, sr), high2(WholeCycles(932.3, len), 1e9, 1, sr);
  Mode sub1(WholeCycles(36.7, len), 1e9, 1, sr), sub2(WholeCycles(73.4, len), 1e9, 1, sr);
  const double tremolo = WholeCycles(8, len);
  float trem = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    if (i % 16 == 0)
      trem = static_cast<float>(0.5 - 0.5 * std::cos(kTau * tremolo * Seconds(i, sr)));
    out[i] +=
        0.05f * trem * (high1.Next() + high2.Next()) + 0.15f * (sub1.Next() + 0.5f * sub2.Next());
  }
  Reverb room(sr, 0.5f, 0.5f);
  room.AddLooped(out, 0.2f, 2.0, sr);
  FadeIn(out, 0.003, sr);
  FadeOut(out, 0.003, sr);
  Normalize(out, 0.85f);
}

// Dying: a slow heartbeat (lub, then a softer dub), two ragged breaths, a
// low drone beating against itself and a faint ringing in the ears.
void Dying(std::span<float> out, int sr) {
  const double len = static_cast<double>(out.size()) / sr;
  const double period = len / 6;  // 45 beats a minute
  Noise wobble(131);
  for (int k = 0; k < 6; ++k) {
    double at = 0.1 + k * period + wobble.Range(-0.03f, 0.03f);
    AddThump(out, sr, {at, 1}, 75, 45, 0.1, 0.18);
    AddNoiseBurst(out, sr, {at, 0.35f}, 120, 0.7, 0.06, 133 + k);
    AddNoiseBurst(out, sr, {at, 0.15f}, 300, 0.5, 0.04, 141 + k);
    AddThump(out, sr, {at + 0.32, 0.6f}, 85, 55, 0.08, 0.13);
  }
  const double cycle = len / 2;
  Noise breath(137), rasp(139);
  OnePole raspRate(40, sr);
  Svf throat;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = std::fmod(Seconds(i, sr), cycle) * 4 / cycle;  // in a 4-second breath
    float in = Swell(t, 0.4, 1.5, 2.0), outward = Swell(t, 2.1, 2.5, 3.8);
    if (i % 16 == 0)
      throat.Set(in > 0 ? Glide(900, 1400, (t - 0.4) / 1.6) : Glide(1100, 600, (t - 2.1) / 1.7),
                 0.9, sr);
    float r = 0.6f + 0.4f * std::clamp(raspRate.Low(rasp.Next()) * 20, -1.0f, 1.0f);
    out[i] += (0.25f * in + 0.35f * outward) * r * throat.Process(breath.Next()).band;
  }
  Mode low1(WholeCycles(55, len), 1e9, 1, sr), low2(WholeCycles(58.3, len), 1e9, 1, sr);
  Mode ring(WholeCycles(4000, len), 1e9, 1, sr);
  float swell = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    if (i % 16 == 0) swell = static_cast<float>(0.7 + 0.3 * std::cos(kTau * Seconds(i, sr) / len));
    out[i] += 0.12f * swell * (low1.Next() + low2.Next()) + 0.012f * ring.Next();
  }
  Reverb room(sr, 0.6f, 0.5f);
  room.AddLooped(out, 0.25f, 2.0, sr);
  FadeIn(out, 0.003, sr);
  FadeOut(out, 0.003, sr);
  Normalize(out, 0.8f);
}

}  // namespace nocta::synth

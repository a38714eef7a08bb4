// Short effects: each a few struck partials, noise bursts and sweeps.
#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Envelopes.h"
#include "engine/audio/synth/Filters.h"
#include "engine/audio/synth/Mixing.h"
#include "engine/audio/synth/Recipes.h"
#include "engine/audio/synth/Sources.h"

namespace nocta::synth {

namespace {
double Seconds(size_t i, int sampleRate) { return static_cast<double>(i) / sampleRate; }
double Length(std::span<float> out, int sampleRate) {
  return static_cast<double>(out.size()) / sampleRate;
}
}  // namespace

// Air rushing past: noise in a band that sweeps up as the thing speeds by
// and settles as it stops, over a low body of the same noise.
void Slidein(std::span<float> out, int sr) {
  const double len = Length(out, sr);
  Noise noise(11);
  Svf band, body(220, 0.7, sr);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = Seconds(i, sr);
    if (i % 16 == 0)
      band.Set(t < 0.3 ? Glide(300, 2600, t / 0.3) : Glide(2600, 1500, (t - 0.3) / 0.2), 1.4, sr);
    float n = noise.Next();
    Svf::Out o = band.Process(n);
    float y = o.band + 0.2f * o.high + 0.6f * body.Process(n).low;
    out[i] = y * Swell(t, 0, 0.3, len);
  }
  Normalize(out, 0.8f);
}

// A blade going in: a sharp crack, a falling thump, then wet noise in narrow
// bands sweeping down with a fluttering level (the squelch).
void Stab(std::span<float> out, int sr) {
  AddNoiseBurst(out, sr, {0, 0.9f}, 3500, 0.7, 0.012, 21);
  AddThump(out, sr, {0, 0.9f}, 170, 50, 0.09, 0.16);
  Noise noise(23), flutter(29);
  OnePole flutterRate(30, sr);
  Svf wet, wet2;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = Seconds(i, sr);
    if (i % 16 == 0) {
      wet.Set(Glide(1600, 240, t / 0.3), 5, sr);
      wet2.Set(Glide(900, 180, (t - 0.05) / 0.3), 6, sr);
    }
    float f = std::clamp(flutterRate.Low(flutter.Next()) * 20, -1.0f, 1.0f);
    float level = 0.45f + 0.55f * std::abs(f);
    float n = noise.Next();
    out[i] += 1.4f * level * wet.Process(n).band * Strike(t, 0.003, 0.32);
    out[i] += 0.9f * level * wet2.Process(n).band * Strike(t - 0.05, 0.01, 0.28);
  }
  Normalize(out, 0.9f);
  FadeOut(out, 0.02, sr);
}

// Two bright bell tones a fifth apart, the second a moment after the first.
void Pushenotifi(std::span<float> out, int sr) {
  auto tone = [&](double at, double hz, float gain) {
    AddModes(out, sr, {.at = at, .gain = gain, .attack = 0.0015},
             {{hz, 0.55, 1}, {hz * 2, 0.3, 0.3}, {hz * 3, 0.16, 0.12}, {hz * 4.2, 0.08, 0.05}});
  };
  tone(0.0, MidiHz(88), 1);      // E6
  tone(0.13, MidiHz(95), 0.9f);  // B6
  Normalize(out, 0.7f);
  FadeOut(out, 0.05, sr);
}

// A small hard object landing: a dull knock and a little bounce. Played an
// octave down it is a drop, a little up a soft button tap.
void Drop(std::span<float> out, int sr) {
  auto tap = [&](Hit h, uint32_t seed) {
    AddNoiseBurst(out, sr, {h.at, h.gain * 0.35f, h.pitch}, 2200, 0.8, 0.006, seed);
    AddModes(out, sr, h,
             {{180, 0.06, 0.8},
              {610, 0.07, 0.45},
              {1130, 0.05, 0.3},
              {1790, 0.035, 0.2},
              {2650, 0.02, 0.12}});
  };
  tap({0, 1}, 31);
  tap({0.085, 0.22f, 1.04}, 33);
  Normalize(out, 0.8f);
  FadeOut(out, 0.03, sr);
}

// A knuckle on a wooden shelf: the board's low modes, then what stands on
// it rattling for a moment.
void Shelf(std::span<float> out, int sr) {
  AddNoiseBurst(out, sr, {0, 0.5f}, 1400, 0.8, 0.012, 41);
  AddModes(out, sr, {0, 1},
           {{105, 0.18, 0.55},
            {232, 0.15, 0.8},
            {418, 0.12, 0.65},
            {655, 0.09, 0.5},
            {980, 0.06, 0.35},
            {1460, 0.04, 0.2},
            {2210, 0.025, 0.12}});
  Noise r(43);
  for (int k = 0; k < 5; ++k) {
    Hit h{0.04 + 0.045 * k + r.Range(0, 0.02f), 0.12f * (1 - 0.18f * k), r.Range(0.9f, 1.15f)};
    AddModes(out, sr, h, {{2300, 0.03, 1}, {3450, 0.02, 0.6}, {5100, 0.012, 0.4}});
    AddNoiseBurst(out, sr, {h.at, h.gain * 0.5f, h.pitch}, 4000, 1, 0.003, 45 + k);
  }
  Normalize(out, 0.85f);
  FadeOut(out, 0.05, sr);
}

// Something revealed: a rising arpeggio of small bells, then glitter of
// high notes of the same chord over a breath of air.
void FlowerBox(std::span<float> out, int sr) {
  const double arpeggio[] = {84, 88, 91, 96, 100, 103};  // C6 E6 G6 C7 E7 G7
  for (int k = 0; k < 6; ++k) {
    double hz = MidiHz(arpeggio[k]);
    AddModes(out, sr, {.at = 0.03 + 0.065 * k, .gain = 0.9f - 0.07f * k, .attack = 0.0015},
             {{hz, 0.7, 1}, {hz * 2, 0.35, 0.25}, {hz * 3, 0.18, 0.1}});
  }
  const double glitter[] = {96, 98, 100, 103, 105, 108};  // pentatonic, C7 ... C8
  Noise r(51);
  for (int k = 0; k < 16; ++k) {
    double at = 0.3 + r.Unit() * 0.85;
    float gain = 0.22f * static_cast<float>(1 - (at - 0.3)) * r.Range(0.5f, 1);
    double hz = MidiHz(glitter[static_cast<int>(r.Unit() * 6) % 6]);
    AddModes(out, sr, {.at = at, .gain = gain, .attack = 0.0015},
             {{hz, 0.25, 1}, {hz * 2, 0.12, 0.2}});
  }
  Noise air(53);
  OnePole dark(6000, sr);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] += 0.05f * dark.High(air.Next()) * Swell(Seconds(i, sr), 0, 0.35, 1.3);
  Normalize(out, 0.75f);
  FadeOut(out, 0.1, sr);
}

// A button: a tiny, hard, high click.
void Click(std::span<float> out, int sr) {
  AddNoiseBurst(out, sr, {0, 0.5f}, 5000, 0.9, 0.004, 61);
  AddModes(out, sr, {0, 1}, {{1900, 0.018, 0.9}, {3100, 0.01, 0.5}, {4700, 0.006, 0.35}});
  Normalize(out, 0.7f);
  FadeOut(out, 0.008, sr);
}

// A shoe on floorboards: heel, then toe, each setting the boards booming,
// and the sole scuffing between them.
void Footstep(std::span<float> out, int sr) {
  const ModeSpec boards[] = {{85, 0.09, 0.9},  {140, 0.08, 0.6},  {260, 0.07, 0.45},
                             {410, 0.05, 0.3}, {690, 0.035, 0.2}, {1100, 0.02, 0.1}};
  AddModes(out, sr, {0, 1}, boards);
  AddNoiseBurst(out, sr, {0, 0.35f}, 900, 0.6, 0.02, 71);
  AddModes(out, sr, {0.075, 0.5f, 1.12}, boards);
  AddNoiseBurst(out, sr, {0.075, 0.25f}, 1400, 0.6, 0.015, 73);
  Noise n(75);
  Svf scuff(2600, 0.8, sr);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] += 0.1f * scuff.Process(n.Next()).band * Swell(Seconds(i, sr), 0.07, 0.1, 0.2);
  Normalize(out, 0.8f);
  FadeOut(out, 0.04, sr);
}

// A cheap toy alarm: a harsh two-oscillator tone, rasped by a low buzz and
// chopped into fast beeps, driven into saturation so that it is loud.
void Buzzer(std::span<float> out, int sr) {
  Oscillator low(415, sr), high(622, sr), rasp(60, sr);
  OnePole gate(150, sr), dc(120, sr);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = Seconds(i, sr);
    float on = gate.Low(std::fmod(t, 0.22) < 0.16 ? 1.0f : 0.0f);
    float tone = 0.6f * low.Square() + 0.4f * high.Saw();
    out[i] = dc.High(tone * (0.6f + 0.4f * rasp.Square()) * on);
  }
  SoftClip(out, 2.5f);
  Normalize(out, 0.95f);
  FadeOut(out, 0.02, sr);
}

}  // namespace nocta::synth

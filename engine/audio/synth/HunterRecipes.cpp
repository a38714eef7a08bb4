// The hunter's own sounds: a heavy bare step and the low drone of a chase.
#include <cmath>

#include "engine/audio/synth/Envelopes.h"
#include "engine/audio/synth/Filters.h"
#include "engine/audio/synth/Mixing.h"
#include "engine/audio/synth/Recipes.h"
#include "engine/audio/synth/Sources.h"

namespace nocta::synth {

// A big body's footfall on boards: a low thump, the floor's lowest modes
// ringing under it, and a short drag of the sole. Darker and heavier than
// the player's own step, so the two are never mistaken.
void HunterStep(std::span<float> out, int sr) {
  AddThump(out, sr, {0, 1}, 95, 48, 0.06, 0.22);
  const ModeSpec boards[] = {
      {62, 0.12, 0.8}, {105, 0.1, 0.55}, {190, 0.07, 0.35}, {330, 0.04, 0.18}};
  AddModes(out, sr, {0.004, 0.7f}, boards);
  AddNoiseBurst(out, sr, {0, 0.25f}, 500, 0.7, 0.03, 91);
  Noise n(93);
  Svf drag(1200, 0.7, sr);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / sr;
    out[i] += 0.08f * drag.Process(n.Next()).band * Swell(t, 0.05, 0.12, 0.3);
  }
  Normalize(out, 0.9f);
  FadeOut(out, 0.05, sr);
}

// A low, uneasy drone: a few harmonics of a low note and a note a semitone
// above it, beating slowly, swelling twice a loop. Every partial and the
// swell fit whole cycles into the clip, so it loops without a seam, and it
// starts and ends at a zero crossing.
void ChaseDrone(std::span<float> out, int sr) {
  const double seconds = static_cast<double>(out.size()) / sr;
  struct Partial {
    double hz, amplitude;
  } partials[] = {{WholeCycles(49, seconds), 0.5},   {WholeCycles(98, seconds), 0.3},
                  {WholeCycles(147, seconds), 0.15}, {WholeCycles(52, seconds), 0.35},
                  {WholeCycles(104, seconds), 0.2},  {WholeCycles(196, seconds), 0.06}};
  const double swell = 2 / seconds;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / sr;
    double x = 0;
    for (const Partial& p : partials) x += p.amplitude * std::sin(kTau * p.hz * t);
    x *= 0.7 + 0.3 * std::sin(kTau * swell * t);
    out[i] = static_cast<float>(x);
  }
  Normalize(out, 0.8f);
}

}  // namespace nocta::synth

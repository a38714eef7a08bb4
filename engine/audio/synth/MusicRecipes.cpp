// The title music: a slow, eerie piano tune in A minor over a low drone,
// one 8-bar phrase that loops. It turns to the B-flat chord, which does not
// belong to the key, in the sixth bar, and the last bar holds one note and
// lets the room fall quiet, so the loop point is a breath, not a cut.
#include <cmath>

#include "engine/audio/synth/Envelopes.h"
#include "engine/audio/synth/Mixing.h"
#include "engine/audio/synth/Piano.h"
#include "engine/audio/synth/Recipes.h"
#include "engine/audio/synth/Reverb.h"
#include "engine/audio/synth/Sources.h"

namespace nocta::synth {

namespace {

constexpr double kBeat = kBgmSeconds / 32;  // 60 beats a minute
// Every note comes a little after its beat, so the loop's first sample is
// silence and the first note keeps its attack.
constexpr double kLead = 0.05;

struct Note {
  double beat, note, beats;
  float velocity;
};

constexpr Note kMelody[] = {
    // 1: A minor
    {0, 76, 1, 0.55f},
    {1, 72, 0.5, 0.45f},
    {1.5, 71, 0.5, 0.45f},
    {2, 69, 2, 0.5f},
    // 2: F
    {4, 77, 1, 0.55f},
    {5, 76, 1, 0.45f},
    {6, 72, 1, 0.45f},
    {7, 69, 1, 0.4f},
    // 3: D minor
    {8, 74, 1, 0.5f},
    {9, 77, 1, 0.5f},
    {10, 81, 1.5, 0.6f},
    {11.5, 80, 0.5, 0.45f},
    // 4: E
    {12, 80, 1, 0.5f},
    {13, 76, 1, 0.45f},
    {14, 74, 1, 0.45f},
    {15, 71, 1, 0.4f},
    // 5: A minor, higher
    {16, 72, 0.5, 0.45f},
    {16.5, 76, 0.5, 0.45f},
    {17, 81, 1, 0.55f},
    {18, 84, 1, 0.6f},
    {19, 83, 1, 0.5f},
    // 6: B flat
    {20, 82, 1, 0.55f},
    {21, 77, 1, 0.45f},
    {22, 74, 1, 0.45f},
    {23, 70, 1, 0.4f},
    // 7: E with its seventh
    {24, 76, 1, 0.5f},
    {25, 74, 1, 0.45f},
    {26, 71, 1, 0.45f},
    {27, 68, 1, 0.4f},
    // 8: A, alone
    {28, 69, 2, 0.45f},
};

// The left hand: root, fifth, third, fifth, a quarter note each; 0 is a rest.
constexpr double kChords[8][4] = {
    {45, 52, 60, 52},  // A minor
    {41, 48, 57, 48},  // F
    {38, 45, 53, 45},  // D minor
    {40, 47, 56, 47},  // E
    {45, 52, 60, 52},  // A minor
    {46, 53, 62, 53},  // B flat
    {40, 47, 56, 50},  // E7
    {45, 0, 0, 0},     // A
};

}  // namespace

void Bgm(std::span<float> out, int sr) {
  Piano piano(sr, 113);
  // An old, slightly out-of-tune piano: each key a few cents off.
  Noise tuning(117);
  for (const Note& n : kMelody) {
    double note = n.note + tuning.Range(-0.06f, 0.06f);
    piano.Note(out, kLead + n.beat * kBeat, note, n.velocity, n.beats * kBeat * 1.3, true);
  }
  for (int bar = 0; bar < 8; ++bar)
    for (int q = 0; q < 4; ++q) {
      double note = kChords[bar][q];
      if (note == 0) continue;
      float velocity = q == 0 ? 0.38f : 0.28f;
      double hold = (bar == 7 ? 2.0 : 1.6) * kBeat;
      piano.Note(out, kLead + (bar * 4 + q) * kBeat, note + tuning.Range(-0.05f, 0.05f), velocity,
                 hold, true);
    }

  // A low drone on A and E that breathes in twice a loop, and in the second
  // half a faint glassy tone high above: both whole cycles over the loop.
  const double len = static_cast<double>(out.size()) / sr;
  Mode a1(WholeCycles(55, len), 1e9, 1, sr), e2(WholeCycles(82.4, len), 1e9, 1, sr),
      glass(WholeCycles(1760, len), 1e9, 1, sr);
  float breathe = 0, shimmer = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    if (i % 16 == 0) {  // slow shapes: a step every 16 samples is smooth enough
      double t = static_cast<double>(i) / sr;
      breathe = static_cast<float>(0.5 - 0.5 * std::cos(kTau * 2 * t / len));
      shimmer = Swell(t, 16, 22, 29);
      if (shimmer > 0) shimmer *= 0.7f + 0.3f * static_cast<float>(std::sin(kTau * 5 * t));
    }
    out[i] += 0.12f * breathe * (a1.Next() + 0.6f * e2.Next()) + 0.012f * shimmer * glass.Next();
  }

  Reverb room(sr, 0.85f, 0.4f);
  room.AddLooped(out, 0.35f, 4.0, sr);
  FadeIn(out, 0.003, sr);
  FadeOut(out, 0.003, sr);
  Normalize(out, 0.7f);
}

}  // namespace nocta::synth

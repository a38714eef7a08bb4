// Door sounds: hinge creaks, slams, latches and a locked door's rattle.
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

// A hinge creak is stick-slip friction: the pin sticks, then slips, many
// times a second. Each slip is an impulse that sets the door's wood ringing;
// how fast the slips come (rate, slips a second) is the pitch of the groan.
// The slips all push one way; a high pass on them keeps that from becoming
// an offset.
// `rate` and `level` take the progress 0 ... 1 through the creak.
template <class Rate, class Level>
void AddCreak(std::span<float> out, int sr, double start, double end, Rate rate, Level level,
              uint32_t seed, double pitch) {
  Noise jitter(seed);
  Resonator r1(620 * pitch, 0.035, sr), r2(1150 * pitch, 0.03, sr), r3(1750 * pitch, 0.022, sr),
      r4(2900 * pitch, 0.012, sr), body(260 * pitch, 0.05, sr);
  const size_t a = std::min(out.size(), Frames(start, sr));
  const size_t b = std::min(out.size(), Frames(end, sr));
  const size_t ring = std::min(out.size(), b + Frames(0.08, sr));  // the wood rings on
  OnePole offset(100, sr);
  double phase = 0;
  for (size_t i = a; i < ring; ++i) {
    float x = 0;
    if (i < b) {
      double u = (Seconds(i, sr) - start) / (end - start);
      phase += rate(u) * (1 + 0.25 * jitter.Next()) / sr;
      if (phase >= 1) {
        phase -= 1;
        x = static_cast<float>(level(u)) * (0.6f + 0.4f * jitter.Unit());
      }
    }
    x = offset.High(x);
    out[i] += r1.Process(x) + 0.7f * r2.Process(x) + 0.5f * r3.Process(x) + 0.25f * r4.Process(x) +
              0.6f * body.Process(x);
  }
}

// A latch or bolt: a small, bright metal click.
void AddLatch(std::span<float> out, int sr, Hit h, uint32_t seed) {
  AddModes(out, sr, h, {{2100, 0.03, 1}, {3300, 0.02, 0.7}, {4800, 0.012, 0.4}});
  AddNoiseBurst(out, sr, {h.at, h.gain * 0.6f, h.pitch}, 4000, 1, 0.004, seed);
}

}  // namespace

// The latch lets go, then the hinge groans as the door swings: slow slips
// at first, a rising groan, a dip, a last rise; air moves as it swings.
void DoorOpen(std::span<float> out, int sr) {
  AddLatch(out, sr, {0, 0.5f, 1.15}, 81);
  AddModes(out, sr, {0, 0.4f}, {{180, 0.05, 1}, {320, 0.04, 0.6}});
  AddCreak(
      out, sr, 0.15, 1.55,
      [](double u) { return 40 + 120 * Swell(u, 0, 0.45, 0.8) + 50 * Swell(u, 0.6, 0.85, 1); },
      [](double u) { return 0.2 + 0.8 * Swell(u, 0, 0.25, 1); }, 83, 1.0);
  Noise air(85);
  OnePole dark(400, sr);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] += 0.3f * dark.Low(air.Next()) * Swell(Seconds(i, sr), 0.2, 0.9, 1.75);
  Normalize(out, 0.85f);
  FadeOut(out, 0.05, sr);
}

// The door swings to (a short squeak, a push of air), then its mass meets
// the frame: a deep thud, the latch catching, the frame rattling.
void DoorClose(std::span<float> out, int sr) {
  Noise air(91);
  Svf push(350, 0.7, sr);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] += 0.3f * push.Process(air.Next()).band * Swell(Seconds(i, sr), 0, 0.3, 0.42);
  AddCreak(
      out, sr, 0.02, 0.34, [](double u) { return 90 + 90 * u; },
      [](double u) { return 0.05 + 0.25 * Swell(u, 0, 0.5, 1); }, 93, 1.1);
  const double slam = 0.4;
  AddModes(out, sr, {slam, 1},
           {{62, 0.35, 1},
            {95, 0.3, 0.8},
            {148, 0.22, 0.6},
            {240, 0.16, 0.45},
            {390, 0.1, 0.3},
            {640, 0.06, 0.2},
            {1050, 0.035, 0.1}});
  AddNoiseBurst(out, sr, {slam, 0.7f}, 500, 0.5, 0.05, 95);
  AddLatch(out, sr, {slam + 0.012, 0.35f}, 97);
  AddModes(out, sr, {slam + 0.07, 0.12f}, {{1500, 0.03, 1}, {2250, 0.02, 0.6}});
  Normalize(out, 0.95f);
  FadeOut(out, 0.1, sr);
}

// A locked door: the handle is tried twice, and each time the bolt clacks
// against its keeper and the door knocks in its frame without giving.
void DoorClosed(std::span<float> out, int sr) {
  const double times[] = {0, 0.075, 0.14, 0.22, 0.43, 0.5, 0.57};
  const float gains[] = {1, 0.7f, 0.85f, 0.55f, 0.9f, 0.65f, 0.6f};
  Noise r(101);
  for (int k = 0; k < 7; ++k) {
    Hit h{times[k], gains[k], r.Range(0.95f, 1.06f)};
    AddModes(out, sr, {h.at, h.gain * 0.45f, h.pitch},
             {{1850, 0.03, 1}, {2750, 0.022, 0.7}, {4100, 0.015, 0.45}});
    AddModes(out, sr, h,
             {{190, 0.07, 0.6}, {330, 0.05, 0.45}, {520, 0.04, 0.35}, {800, 0.03, 0.2}});
    AddNoiseBurst(out, sr, {h.at, h.gain * 0.3f, h.pitch}, 2500, 0.8, 0.004, 103 + k);
  }
  Normalize(out, 0.9f);
  FadeOut(out, 0.05, sr);
}

}  // namespace nocta::synth

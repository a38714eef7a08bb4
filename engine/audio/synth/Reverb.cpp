#include "engine/audio/synth/Reverb.h"

#include <algorithm>

#include "engine/audio/synth/Mixing.h"

namespace nocta::synth {

namespace {
// Delay lengths in samples at 44.1 kHz, mutually prime so that their echoes
// do not pile up on the same instants.
constexpr int kCombs[4] = {1116, 1277, 1422, 1557};
constexpr int kAllpasses[2] = {556, 341};
}  // namespace

Reverb::Reverb(int sampleRate, float size, float damping)
    : feedback_(0.7f + 0.28f * size), damping_(0.1f + 0.5f * damping) {
  double scale = sampleRate / 44100.0;
  for (int i = 0; i < 4; ++i)
    combs_[i].buffer.assign(std::max(1, static_cast<int>(kCombs[i] * scale)), 0.0f);
  for (int i = 0; i < 2; ++i)
    allpasses_[i].buffer.assign(std::max(1, static_cast<int>(kAllpasses[i] * scale)), 0.0f);
}

float Reverb::Process(float x) {
  float in = x * 0.25f;
  float sum = 0;
  for (Line& c : combs_) {
    float y = c.buffer[c.at];
    c.store = y + damping_ * (c.store - y);  // high frequencies die first
    c.buffer[c.at] = in + c.store * feedback_;
    if (++c.at == c.buffer.size()) c.at = 0;
    sum += y;
  }
  for (Line& a : allpasses_) {
    float b = a.buffer[a.at];
    a.buffer[a.at] = sum + b * 0.5f;
    sum = b - sum;
    if (++a.at == a.buffer.size()) a.at = 0;
  }
  return sum;
}

void Reverb::AddLooped(std::span<float> x, float wet, double tailSeconds, int sampleRate) {
  // Run the end through first (output dropped) so the delays hold the tail
  // the start would hear after a repeat; then the real pass.
  size_t warm = std::min(x.size(), Frames(tailSeconds, sampleRate));
  for (size_t i = x.size() - warm; i < x.size(); ++i) Process(x[i]);
  for (float& v : x) v += wet * Process(v);
}

}  // namespace nocta::synth

#include "engine/audio/synth/Sources.h"

#include <algorithm>

namespace nocta::synth {

bool ModeBank::Add(double hz, double t60, double amplitude, int sampleRate) {
  if (count_ == kCapacity) return false;
  double r = std::exp(-kLn1000 / (t60 * sampleRate));
  double w = kTau * hz / sampleRate;
  int v = count_ / 4, lane = count_ % 4;
  cr_[v][lane] = static_cast<float>(r * std::cos(w));
  ci_[v][lane] = static_cast<float>(r * std::sin(w));
  re_[v][lane] = static_cast<float>(amplitude);
  im_[v][lane] = 0;
  ++count_;
  return true;
}

namespace {
typedef float Lanes __attribute__((vector_size(16)));

// `V` vectors of partials over `n` samples, with the state in locals so
// that it stays in registers.
template <int V>
void Run(Lanes* re_, Lanes* im_, const Lanes* cr_, const Lanes* ci_, float* out, size_t n) {
  Lanes re[V], im[V], cr[V], ci[V];
  for (int v = 0; v < V; ++v) re[v] = re_[v], im[v] = im_[v], cr[v] = cr_[v], ci[v] = ci_[v];
  for (size_t i = 0; i < n; ++i) {
    Lanes sum = {};
    for (int v = 0; v < V; ++v) {
      Lanes r = re[v] * cr[v] - im[v] * ci[v];
      sum += im[v];
      im[v] = re[v] * ci[v] + im[v] * cr[v];
      re[v] = r;
    }
    out[i] += (sum[0] + sum[1]) + (sum[2] + sum[3]);
  }
  for (int v = 0; v < V; ++v) re_[v] = re[v], im_[v] = im[v];
}
}  // namespace

void ModeBank::AddTo(std::span<float> out) {
  // Partials are usually added lowest first, and higher ones die sooner:
  // once the last vector's four have died away, stop computing it.
  auto quiet = [this](int v) {
    Lanes e = re_[v] * re_[v] + im_[v] * im_[v];
    return e[0] < 1e-10f && e[1] < 1e-10f && e[2] < 1e-10f && e[3] < 1e-10f;
  };
  int vectors = (count_ + 3) / 4;
  constexpr size_t kBlock = 256;
  for (size_t at = 0; at < out.size(); at += kBlock) {
    while (vectors > 0 && quiet(vectors - 1)) --vectors;
    float* o = out.data() + at;
    size_t n = std::min(kBlock, out.size() - at);
    switch (vectors) {
      case 4:
        Run<4>(re_, im_, cr_, ci_, o, n);
        break;
      case 3:
        Run<3>(re_, im_, cr_, ci_, o, n);
        break;
      case 2:
        Run<2>(re_, im_, cr_, ci_, o, n);
        break;
      case 1:
        Run<1>(re_, im_, cr_, ci_, o, n);
        break;
      default:
        return;
    }
  }
}

}  // namespace nocta::synth

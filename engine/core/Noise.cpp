#include "engine/core/Noise.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace nocta {

namespace {
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Eight gradient directions (axes and diagonals), picked by the hash.
float Grad(int hash, float x, float y) {
  switch (hash & 7) {
    case 0:
      return x + y;
    case 1:
      return -x + y;
    case 2:
      return x - y;
    case 3:
      return -x - y;
    case 4:
      return x;
    case 5:
      return -x;
    case 6:
      return y;
    default:
      return -y;
  }
}
}  // namespace

Perlin::Perlin(uint32_t seed) {
  uint8_t p[256];
  std::iota(p, p + 256, 0);
  // A fixed generator (not the engine's random), so a field never depends
  // on what else drew numbers before it.
  uint32_t s = seed * 2654435761u + 0x9e3779b9u;
  for (int i = 255; i > 0; --i) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    std::swap(p[i], p[s % static_cast<uint32_t>(i + 1)]);
  }
  for (int i = 0; i < 512; ++i) perm_[i] = p[i & 255];
}

float Perlin::operator()(float x, float y, int period) const {
  float fx = std::floor(x), fy = std::floor(y);
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float dx = x - fx, dy = y - fy;
  auto wrap = [period](int i) {
    if (period > 0) i = ((i % period) + period) % period;
    return i & 255;
  };
  int x0 = wrap(ix), x1 = wrap(ix + 1), y0 = wrap(iy), y1 = wrap(iy + 1);
  auto h = [this](int a, int b) { return perm_[perm_[a] + b]; };
  float u = Fade(dx), v = Fade(dy);
  float n0 = Lerp(Grad(h(x0, y0), dx, dy), Grad(h(x1, y0), dx - 1, dy), u);
  float n1 = Lerp(Grad(h(x0, y1), dx, dy - 1), Grad(h(x1, y1), dx - 1, dy - 1), u);
  return std::clamp(Lerp(n0, n1, v), -1.0f, 1.0f);
}

float PerlinNoise(float x, float y) {
  static const Perlin field;
  return field(x, y) * 0.5f + 0.5f;
}

}  // namespace nocta

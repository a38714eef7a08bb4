#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>

#include "engine/core/Noise.h"

namespace nocta {

namespace {
uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)), id_(NextTextureId()) {
  assert(rgba_.size() == static_cast<size_t>(width) * height * 4);
}

std::shared_ptr<const Texture> Texture::Make(const NoiseTexture& r) {
  const int n = r.size;
  const int channels = r.grey ? 1 : 3;
  std::vector<Perlin> fields;
  for (int c = 0; c < channels; ++c) fields.emplace_back(r.seed * 3 + static_cast<uint32_t>(c));
  std::vector<uint8_t> rgba(static_cast<size_t>(n) * n * 4, 255);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      uint8_t* px = &rgba[(static_cast<size_t>(y) * n + x) * 4];
      for (int c = 0; c < channels; ++c) {
        float sum = 0, amp = 0.5f;
        int period = r.cells;
        for (int o = 0; o < r.octaves; ++o, period *= 2, amp *= 0.5f) {
          float k = static_cast<float>(period) / n;
          sum += amp * fields[c](x * k, y * k, period);
        }
        float v = std::clamp(0.5f + sum * r.contrast, 0.0f, 1.0f);
        px[c] = static_cast<uint8_t>(std::lround(v * 255));
      }
      if (r.grey) px[1] = px[2] = px[0];
    }
  auto t = std::make_shared<Texture>(n, n, std::move(rgba));
  t->recipe_ = r;
  return t;
}

void Codec<std::shared_ptr<const Texture>>::Read(std::shared_ptr<const Texture>& v, const Json& j,
                                                 Resolver& r) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  r.Expect(j.is_object(), "a texture recipe (an object)", j);
  NoiseTexture t;
  for (auto& [key, value] : j.items()) {
    if (key == "size")
      Codec<int>::Read(t.size, value, r);
    else if (key == "cells")
      Codec<int>::Read(t.cells, value, r);
    else if (key == "octaves")
      Codec<int>::Read(t.octaves, value, r);
    else if (key == "seed")
      Codec<uint32_t>::Read(t.seed, value, r);
    else if (key == "contrast")
      Codec<float>::Read(t.contrast, value, r);
    else if (key == "grey")
      Codec<bool>::Read(t.grey, value, r);
    else
      r.Fail("unknown texture recipe key \"" + key + "\"");
  }
  if (t.size < 8 || t.size > 1024 || (t.size & (t.size - 1)) != 0)
    r.Fail("texture size " + std::to_string(t.size) + " is not a power of two in 8 ... 1024");
  if (t.cells < 1 || t.cells > t.size) r.Fail("texture cells must be 1 ... size");
  if (t.octaves < 1 || t.octaves > 8) r.Fail("texture octaves must be 1 ... 8");
  v = Texture::Make(t);
}

Json Codec<std::shared_ptr<const Texture>>::Write(const std::shared_ptr<const Texture>& v) {
  if (!v) return nullptr;
  if (!v->recipe()) return "texture";
  const NoiseTexture& t = *v->recipe();
  return Json{{"size", t.size}, {"cells", t.cells},       {"octaves", t.octaves},
              {"seed", t.seed}, {"contrast", t.contrast}, {"grey", t.grey}};
}

}  // namespace nocta

// Draws the game's icon: the hunter's blocky grey head, tilted as on the
// title, standing in a lit doorway on the title's night colour. Run at build
// time (nocta_icon SIZE FILE.png), so no image file is kept in the tree.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

struct Rgb {
  float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Signed distance (negative inside) from (x, y) to a box centred at (cx, cy)
// with half sizes (hx, hy), corners rounded by `round`, turned by `turn`
// radians. Coordinates are fractions of the icon's side, y down.
float Box(float x, float y, float cx, float cy, float hx, float hy, float round, float turn = 0) {
  float c = std::cos(turn), s = std::sin(turn);
  float px = c * (x - cx) + s * (y - cy), py = -s * (x - cx) + c * (y - cy);
  float qx = std::fabs(px) - hx + round, qy = std::fabs(py) - hy + round;
  float outside = std::hypot(std::fmax(qx, 0.f), std::fmax(qy, 0.f));
  return outside + std::fmin(std::fmax(qx, qy), 0.f) - round;
}

// The colour at one sample point and whether the icon covers it.
bool Sample(float x, float y, Rgb& out) {
  if (Box(x, y, 0.5f, 0.5f, 0.5f, 0.5f, 0.18f) > 0) return false;
  const Rgb night{0.043f, 0.043f, 0.063f}, nightTop{0.09f, 0.09f, 0.13f};
  const Rgb cream{0.87f, 0.80f, 0.69f}, amber{0.66f, 0.50f, 0.31f};
  const Rgb grey{0.62f, 0.62f, 0.66f}, shade{0.40f, 0.40f, 0.44f}, slit{0.09f, 0.09f, 0.11f};
  out = Mix(nightTop, night, y);
  // The doorway, lit from the far side: light on the floor spills forwards.
  if (Box(x, y, 0.5f, 0.58f, 0.23f, 0.36f, 0.005f) < 0)
    out = Mix(cream, amber, (y - 0.22f) / 0.72f);
  // The hunter: shoulders, neck, then the head tilted to its right.
  const float turn = -0.21f;
  if (Box(x, y, 0.5f, 0.95f, 0.27f, 0.16f, 0.03f) < 0) out = Mix(grey, shade, (y - 0.79f) / 0.21f);
  if (Box(x, y, 0.5f, 0.75f, 0.07f, 0.06f, 0.01f) < 0) out = shade;
  if (Box(x, y, 0.51f, 0.52f, 0.19f, 0.21f, 0.05f, turn) < 0) {
    // Lit from the upper left, as the title's key light.
    out = Mix(grey, shade, std::fmin(std::fmax((x - 0.34f) * 1.6f + (y - 0.34f) * 0.9f, 0.f), 1.f));
    // Two eye slits and a thin mouth, turned with the head.
    float c = std::cos(turn), s = std::sin(turn);
    auto onHead = [&](float u, float v, float hx, float hy) {
      return Box(x, y, 0.51f + c * u - s * v, 0.52f + s * u + c * v, hx, hy, 0.004f, turn) < 0;
    };
    if (onHead(-0.075f, -0.03f, 0.045f, 0.012f) || onHead(0.075f, -0.03f, 0.045f, 0.012f))
      out = slit;
    if (onHead(0.02f, 0.09f, 0.05f, 0.007f)) out = {0.35f, 0.10f, 0.12f};
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "usage: nocta_icon SIZE(16..1024) FILE.png\n");
    return 2;
  }
  // 4 x 4 samples a pixel smooth the edges.
  const int n = 4;
  std::vector<uint8_t> rgba(size_t(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < n; ++sy) {
        for (int sx = 0; sx < n; ++sx) {
          Rgb c;
          if (!Sample((px + (sx + 0.5f) / n) / size, (py + (sy + 0.5f) / n) / size, c)) continue;
          r += c.r, g += c.g, b += c.b, a += 1;
        }
      }
      uint8_t* p = &rgba[(size_t(py) * size + px) * 4];
      // Colours stay unpremultiplied: an edge pixel keeps its colour, fainter.
      float k = a > 0 ? 255.f / a : 0;
      p[0] = uint8_t(r * k + 0.5f), p[1] = uint8_t(g * k + 0.5f), p[2] = uint8_t(b * k + 0.5f);
      p[3] = uint8_t(a * 255.f / (n * n) + 0.5f);
    }
  }
  if (!stbi_write_png(argv[2], size, size, 4, rgba.data(), size * 4)) {
    std::fprintf(stderr, "nocta_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}

#pragma once
// An image for shaders to sample (noise, paper), made in code so the game
// ships no picture files: 8-bit RGBA rows from the bottom up, repeating at
// its edges. The renderer uploads it the first time a draw binds it.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Codec.h"

namespace nocta {

// Tileable fractal noise: `octaves` layers of gradient noise, the first
// with `cells` lattice cells across the image, each next one twice as fine
// and half as strong. Values centre on 0.5; `contrast` scales the swing.
// Grey puts one field in all three channels; otherwise red, green and blue
// are unrelated fields (a displacement map reads two of them).
struct NoiseTexture {
  int size = 128;   // pixels across and down, a power of two, 8 ... 1024
  int cells = 8;    // 1 ... size
  int octaves = 3;  // 1 ... 8
  uint32_t seed = 1;
  float contrast = 1;
  bool grey = false;
};

class Texture {
 public:
  Texture(int width, int height, std::vector<uint8_t> rgba);
  static std::shared_ptr<const Texture> Make(const NoiseTexture& recipe);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& rgba() const { return rgba_; }
  // Unique over the run: the renderer keys its uploads by it.
  uint64_t id() const { return id_; }
  // What it was made from, if made by Make().
  const std::optional<NoiseTexture>& recipe() const { return recipe_; }

 private:
  std::optional<NoiseTexture> recipe_;
  int width_, height_;
  std::vector<uint8_t> rgba_;
  uint64_t id_;
};

// In a scene a texture field holds its recipe:
//   {"size": 128, "cells": 8, "octaves": 3, "seed": 1, "contrast": 1, "grey": false}
// (every key optional; others are refused).
template <>
struct Codec<std::shared_ptr<const Texture>> {
  static void Read(std::shared_ptr<const Texture>& v, const Json& j, Resolver& r);
  static Json Write(const std::shared_ptr<const Texture>& v);
};

}  // namespace nocta

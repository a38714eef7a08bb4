#pragma once
// Smooth gradient noise on a lattice of whole numbers: zero at every lattice
// point, varying smoothly between them. A field with a period repeats every
// `period` units in x and y, so a texture made from it tiles without seams.
#include <cstdint>

namespace nocta {

class Perlin {
 public:
  // Fields of different seeds are unrelated; the same seed gives the same
  // field on every machine.
  explicit Perlin(uint32_t seed = 0);
  // -1 ... 1. With `period` > 0 the lattice wraps every `period` cells.
  float operator()(float x, float y, int period = 0) const;

 private:
  uint8_t perm_[512];
};

// The engine's default field mapped to 0 ... 1 (0.5 on the lattice).
float PerlinNoise(float x, float y);

}  // namespace nocta

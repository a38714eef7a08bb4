#pragma once
// The one random generator of the engine. Seeded from the clock in play and
// by --seed headless, so a seeded headless run replays exactly. The
// distributions are our own, so a seed gives the same numbers everywhere.
#include <cstdint>

namespace nocta {

class Random {
 public:
  static void Seed(uint64_t seed);
  static uint64_t seed() { return seed_; }
  // Uniform integer in [min, max); returns min when the range is empty.
  static int Range(int min, int max);
  // Uniform float in [min, max], both ends included.
  static float Range(float min, float max);
  // Uniform float in [0, 1].
  static float Value();

 private:
  static uint64_t Next();
  static inline uint64_t state_[2] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull};
  static inline uint64_t seed_ = 0;
};

}  // namespace nocta

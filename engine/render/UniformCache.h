#pragma once
// What one shader program last received in each of its per-draw uniforms,
// so a draw sends only those that changed since the program's last draw. A
// program keeps its uniforms while others are in use, and a software driver
// re-copies a program's constants after any change, so the parts of one
// baked mesh drawn back to back (same matrix, same colour) cost it only
// their draws. GL-free: the caller does the upload when told to.
#include <array>

namespace nocta {

class UniformCache {
 public:
  static constexpr int kSlots = 10;
  static constexpr int kMaxFloats = 18;  // the largest uniform sent: six colours

  // Whether the n floats at v (n ≤ kMaxFloats) differ from what `slot` last
  // held, or the slot holds nothing yet; if so, the slot keeps them.
  bool Changed(int slot, const float* v, int n);
  // Every slot empty (the program's uniforms are unknown again).
  void Forget() { sizes_.fill(0); }

 private:
  std::array<std::array<float, kMaxFloats>, kSlots> values_{};
  std::array<int, kSlots> sizes_{};
};

}  // namespace nocta

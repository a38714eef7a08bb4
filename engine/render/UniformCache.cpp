#include "engine/render/UniformCache.h"

#include <cassert>
#include <cstring>

namespace nocta {

bool UniformCache::Changed(int slot, const float* v, int n) {
  assert(slot >= 0 && slot < kSlots && n > 0 && n <= kMaxFloats && "uniform slot out of range");
  float* held = values_[slot].data();
  size_t bytes = static_cast<size_t>(n) * sizeof(float);
  // Bitwise: a value that reads equal but differs in its bits (-0, NaN) is
  // sent, never wrongly kept.
  if (sizes_[slot] == n && std::memcmp(held, v, bytes) == 0) return false;
  std::memcpy(held, v, bytes);
  sizes_[slot] = n;
  return true;
}

}  // namespace nocta

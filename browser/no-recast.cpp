// Stands in for Recast/Detour in the browser build while the machine's
// Debian mirror carries no source of them (scripts/web-deps.sh builds the
// real ones as soon as it does). Building a navigation mesh fails at its
// first step, so the game runs without one: agents are never placed and
// the hunter does not walk. Every other Recast/Detour call is unreachable
// after that failure and left undefined.
#include <Recast.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>

void rcCalcBounds(const float* v, int nv, float* bmin, float* bmax) {
  for (int k = 0; k < 3; ++k) bmin[k] = bmax[k] = nv > 0 ? v[k] : 0;
  for (int i = 1; i < nv; ++i)
    for (int k = 0; k < 3; ++k) {
      bmin[k] = std::min(bmin[k], v[i * 3 + k]);
      bmax[k] = std::max(bmax[k], v[i * 3 + k]);
    }
}

void rcCalcGridSize(const float* bmin, const float* bmax, float cs, int* w, int* h) {
  *w = static_cast<int>((bmax[0] - bmin[0]) / cs + 0.5f);
  *h = static_cast<int>((bmax[2] - bmin[2]) / cs + 0.5f);
}

rcHeightfield* rcAllocHeightfield() {
  EM_ASM(console.warn("nocta: this build has no navigation library; the hunter stands still"));
  return nullptr;
}

void rcFreeHeightField(rcHeightfield*) {}

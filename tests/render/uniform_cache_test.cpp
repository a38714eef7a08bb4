#ifdef NOCTA_RENDER_TESTS
#include <gtest/gtest.h>

#include "engine/render/UniformCache.h"

using namespace nocta;

// A draw sends a uniform only when its value differs from the program's
// last: the same value again is skipped, any change (one float, fewer
// floats, a sign bit) is sent, and each slot keeps its own value.
TEST(UniformCache, SendsOnlyWhatChangedSinceTheLastDraw) {
  UniformCache cache;
  const float white[4] = {1, 1, 1, 1}, red[4] = {1, 0, 0, 1};
  const float zero[1] = {0.0f}, negativeZero[1] = {-0.0f};
  struct Step {
    int slot;
    const float* v;
    int n;
    bool sent;
  };
  const Step steps[] = {
      {0, white, 4, true},         // nothing held yet
      {0, white, 4, false},        // the same colour
      {1, white, 4, true},         // another slot is its own
      {0, red, 4, true},           // one float differs
      {1, white, 4, false},        // slot 1 kept white while slot 0 changed
      {0, red, 3, true},           // fewer floats: the fourth is not known to match
      {0, red, 3, false},          // the same three again
      {2, zero, 1, true},          // a third slot
      {2, negativeZero, 1, true},  // equal as numbers, not in their bits
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(&s - steps);
    EXPECT_EQ(cache.Changed(s.slot, s.v, s.n), s.sent);
  }
  cache.Forget();
  EXPECT_TRUE(cache.Changed(1, white, 4));
}

#endif  // NOCTA_RENDER_TESTS

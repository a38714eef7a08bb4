#pragma once
// The filmic curve a baked scene's light leaves through, after exposure and
// before the display's square root: x (x + toe) / (x (x + shoulder) + black).
// A soft toe (slope toe / black at 0) keeps dark rooms readable; it rises
// for ever but stays below 1 (white) for any light, as shoulder > toe. The
// lit shaders are built from these same numbers.
namespace nocta {

struct ToneCurve {
  static constexpr float kToe = 0.1f, kShoulder = 0.6f, kBlack = 0.2f;
  static constexpr float Apply(float x) {
    x = x > 0 ? x : 0;
    return x * (x + kToe) / (x * (x + kShoulder) + kBlack);
  }
};

}  // namespace nocta

#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

#include "engine/core/Math.h"

namespace nocta {

namespace {
constexpr std::array<std::string_view, 13> kNames = {
    "Linear",  "InQuad",   "OutQuad",    "InOutQuad", "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart", "InSine",    "OutSine", "InOutSine"};

// The in-out curves are the in curve on the first half and its mirror on the
// second, so they meet at (0.5, 0.5) with matching slopes.
float InOut(float (*in)(float), float t) {
  return t < 0.5f ? 0.5f * in(2 * t) : 1 - 0.5f * in(2 - 2 * t);
}
float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Quart(float t) { return t * t * t * t; }
float Sine(float t) { return 1 - std::cos(t * kPi * 0.5f); }
}  // namespace

float Eased(Ease ease, float t) {
  t = Clamp01(t);
  float u = 1 - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return Quad(t);
    case Ease::OutQuad:
      return 1 - Quad(u);
    case Ease::InOutQuad:
      return InOut(Quad, t);
    case Ease::InCubic:
      return Cubic(t);
    case Ease::OutCubic:
      return 1 - Cubic(u);
    case Ease::InOutCubic:
      return InOut(Cubic, t);
    case Ease::InQuart:
      return Quart(t);
    case Ease::OutQuart:
      return 1 - Quart(u);
    case Ease::InOutQuart:
      return InOut(Quart, t);
    case Ease::InSine:
      return Sine(t);
    case Ease::OutSine:
      return 1 - Sine(u);
    case Ease::InOutSine:
      return InOut(Sine, t);
  }
  return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  auto i = static_cast<size_t>(ease);
  return i < kNames.size() ? kNames[i] : std::string_view("?");
}

}  // namespace nocta

#pragma once
// Easing curves: they map a tween's linear progress (0 ... 1) to the
// progress of its value. Every curve here starts at 0, ends at 1 and never
// runs backwards, so a sequence driven through one only ever moves forward.
#include <optional>
#include <string_view>

namespace nocta {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InSine,
  OutSine,
  InOutSine,
};

// What a tween uses unless told otherwise: quick to start, gentle to land.
constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for linear progress `t` (clamped to 0 ... 1).
float Eased(Ease ease, float t);
// The curve of that name ("InOutCubic"), or nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace nocta

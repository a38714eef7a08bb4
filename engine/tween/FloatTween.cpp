#include "engine/tween/FloatTween.h"

#include "engine/core/Math.h"

namespace nocta {

FloatTween::FloatTween(Getter getter, Setter setter, float end, float duration)
    : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

bool FloatTween::Begin() {
  start_ = getter_ ? getter_() : end_;
  return true;
}

bool FloatTween::Apply(float p) {
  if (setter_) setter_(p >= 1.0f ? end_ : Lerp(start_, end_, p));
  return true;
}

}  // namespace nocta

#pragma once
// Moves any float through a getter and a setter. The start value is read
// from the getter when the tween starts (after its delay), so a tween made
// ahead of time picks up whatever the value is by then.
#include <functional>

#include "engine/tween/Tween.h"

namespace nocta {

class FloatTween : public Tween {
 public:
  using Getter = std::function<float()>;
  using Setter = std::function<void(float)>;
  FloatTween(Getter getter, Setter setter, float end, float duration);

 protected:
  bool Begin() override;
  bool Apply(float p) override;

 private:
  Getter getter_;
  Setter setter_;
  float start_ = 0;
  float end_;
};

}  // namespace nocta

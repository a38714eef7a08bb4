#pragma once
// A horizontal slider, value 0 (left) ... 1 (right). Its object's children
// are the parts: child 0 the background image, child 1 the fill area whose
// child 0 is the fill image, child 2 the handle area whose child 0 is the
// handle image. The fill stretches from the left of its area to the value
// and the handle rides on the fill's end (their RectTransforms' horizontal
// anchors are set from the value); a missing part is left out.
//
// A press on the slider (its parts catch touches and pass the press up)
// moves the value to the pointer along the handle area (the slider's own
// rectangle without one), and dragging follows it. Each change runs the
// `onValueChanged` calls, which read the new value from the slider.
//
// A slider the player can move shows its value as a number beside it: the
// position mapped onto valueMin ... valueMax (a volume's 0 ... 100, a
// brightness's 0.5 ... 1.5) with valueDecimals decimals. A bar that only
// shows progress (not interactable) shows no number.
#include <string_view>
#include <vector>

#include "engine/core/Call.h"
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/PointerHandler.h"

namespace nocta {

class Slider : public Component, public PointerHandler {
  NOCTA_COMPONENT(Slider)
 public:
  void Created() override;
  void PointerDown(const PointerEvent& e) override;
  void Drag(const PointerEvent& e) override;

  float value() const { return value_; }
  // Clamps to 0 ... 1, moves the parts and runs the calls when it changed.
  void SetValue(float v);

  // The number beside the slider, for drawing (valid until the next call);
  // empty when it shows none.
  std::string_view valueText() const;

  bool interactable = true;
  std::vector<Binding> onValueChanged;
  bool showValue = true;
  float valueMin = 0;
  float valueMax = 100;
  int valueDecimals = 0;     // 0 ... 3
  float valueFontSize = 26;  // canvas units

 private:
  void FollowPointer(Vec2 screen);
  void ShowValue();

  float value_ = 0;
  mutable char valueText_[32] = "";  // so drawing allocates nothing
};

}  // namespace nocta

#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace nocta {

namespace {
RectTransform* Part(Object& slider, int area) {
  Object* a = slider.child(area);
  Object* part = a ? a->child(0) : nullptr;
  return part ? part->GetComponent<RectTransform>() : nullptr;
}
}  // namespace

void Slider::Describe(TypeBuilder<Slider>& t) {
  t.field("value", &Slider::value_)
      .field("interactable", &Slider::interactable)
      .field("onValueChanged", &Slider::onValueChanged)
      .field("showValue", &Slider::showValue)
      .field("valueMin", &Slider::valueMin)
      .field("valueMax", &Slider::valueMax)
      .field("valueDecimals", &Slider::valueDecimals)
      .field("valueFontSize", &Slider::valueFontSize)
      .op("SetValue", &Slider::SetValue);
}

void Slider::Created() {
  value_ = Clamp01(value_);
  ShowValue();
}

void Slider::SetValue(float v) {
  v = Clamp01(v);
  if (v == value_) return;
  value_ = v;
  ShowValue();
  // Copy: a call may destroy this slider.
  auto calls = onValueChanged;
  for (auto& b : calls) b.Invoke();
}

std::string_view Slider::valueText() const {
  if (!showValue || !interactable) return {};
  double shown = valueMin + (static_cast<double>(valueMax) - valueMin) * value_;
  // Bounded, so the text always fits the buffer.
  if (!std::isfinite(shown) || std::fabs(shown) > 1e9) shown = 0;
  int n =
      std::snprintf(valueText_, sizeof valueText_, "%.*f", std::clamp(valueDecimals, 0, 3), shown);
  return {valueText_, static_cast<size_t>(std::clamp(n, 0, int{sizeof valueText_} - 1))};
}

void Slider::ShowValue() {
  if (RectTransform* fill = Part(object(), 1)) fill->anchorMax.x = value_;
  if (RectTransform* handle = Part(object(), 2)) handle->anchorMin.x = handle->anchorMax.x = value_;
}

void Slider::FollowPointer(Vec2 screen) {
  if (!interactable) return;
  Object* area = object().child(2);
  UiRect r = service<UiSystem>().ScreenRect(area ? *area : object());
  if (r.w > 0) SetValue((screen.x - r.x) / r.w);
}

void Slider::PointerDown(const PointerEvent& e) { FollowPointer(e.position); }

void Slider::Drag(const PointerEvent& e) { FollowPointer(e.position); }

}  // namespace nocta

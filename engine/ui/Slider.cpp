#include "engine/ui/Slider.h"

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

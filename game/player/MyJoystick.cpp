#include "game/player/MyJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/player/ActionKeys.h"

namespace nocta {

void MyJoystick::Describe(TypeBuilder<MyJoystick>& t) {
  t.field("stick", &MyJoystick::stick)
      .field("MovementRange", &MyJoystick::MovementRange)
      .field("axesToUse", &MyJoystick::axesToUse)
      .field("horizontalAxisName", &MyJoystick::horizontalAxisName)
      .field("verticalAxisName", &MyJoystick::verticalAxisName);
}

namespace {
// Whole pixels towards zero, within the range. A broken pointer position
// (not finite) counts as no offset.
float StepOffset(float d, int range) {
  if (!std::isfinite(d)) return 0;
  float r = static_cast<float>(std::max(range, 0));
  return std::clamp(std::trunc(d), -r, r);
}

std::string Claim(Axes& axes, const std::string& name) {
  if (axes.Register(name)) return name;
  Log::Error("MyJoystick: the axis \"" + name + "\" already has a stick");
  return {};
}
}  // namespace

void MyJoystick::Enabled() {
  m_UseX = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyHorizontal;
  m_UseY = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyVertical;
  CreateVirtualAxes();
}

void MyJoystick::CreateVirtualAxes() {
  if (m_UseX) m_HorizontalVirtualAxis = Claim(service<Input>().axes(), horizontalAxisName);
  if (m_UseY) m_VerticalVirtualAxis = Claim(service<Input>().axes(), verticalAxisName);
}

void MyJoystick::Started() {
  if (auto* ring = object().GetComponent<RectTransform>()) home_ = ring->anchoredPosition();
  if (auto* image = object().GetComponent<Image>()) ringColor_ = image->color;
  if (auto* knob = stick ? stick->GetComponent<Image>() : nullptr) knobColor_ = knob->color;
  if (!stick) return;
  restLocal_ = stick->transform().localPosition();
  FitRing();
  m_StartPos = stick->transform().position();
}

void MyJoystick::Update() {
  if (service<UiSystem>().safeRect() != ringScreen_) FitRing();
  Show(ActionKeys::TouchInUse(*this));
}

void MyJoystick::Show(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  auto see = [shown](Image* image, Color c) {
    if (!image) return;
    if (!shown) c.a = 0;
    image->color = c;
  };
  see(object().GetComponent<Image>(), ringColor_);
  see(stick ? stick->GetComponent<Image>() : nullptr, knobColor_);
}

void MyJoystick::FitRing() {
  // Canvas units of margin between the knob at its farthest and the edge.
  constexpr float kMargin = 6;
  auto* ring = object().GetComponent<RectTransform>();
  auto* image = object().GetComponent<Image>();
  auto* knob = stick ? stick->GetComponent<RectTransform>() : nullptr;
  UiSystem& ui = service<UiSystem>();
  ringScreen_ = ui.safeRect();
  const float scale = ui.canvasScale();
  if (!ring || !image || !knob || !(scale > 0)) return;
  // The range is in screen pixels, the ring in canvas units.
  float reach = static_cast<float>(std::max(MovementRange, 0)) / scale;
  Vec2 half = knob->size * 0.5f;
  ring->size = {2 * (reach + half.x + kMargin), 2 * (reach + half.y + kMargin)};
  const Image* knobImage = stick->GetComponent<Image>();
  float knobRadius = knobImage ? std::min({knobImage->cornerRadius, half.x, half.y}) : 0;
  image->cornerRadius = std::max(knobRadius, 0.0f) + kMargin;

  // On a small screen the range takes more canvas units than the place
  // leaves: move the ring in from the safe area's edges it would cross.
  ring->SetAnchoredPosition(home_);
  UiRect r = ui.ScreenRect(object());
  float edge = kMargin * scale;
  auto inward = [edge](float low, float high, float from, float to) {
    if (low < from + edge) return from + edge - low;
    if (high > to - edge) return std::max(from + edge - low, to - edge - high);
    return 0.0f;
  };
  const UiRect& safe = ringScreen_;
  Vec2 shift{inward(r.x, r.right(), safe.x, safe.right()),
             inward(r.y, r.top(), safe.y, safe.top())};
  if (shift.x != 0 || shift.y != 0) ring->SetAnchoredPosition(home_ + shift * (1 / scale));
}

Vec3 MyJoystick::RestOnScreen() const {
  Transform* parent = stick ? stick->transform().parent() : nullptr;
  return parent ? parent->TransformPoint(restLocal_) : restLocal_;
}

void MyJoystick::Disabled() {
  Axes& axes = service<Input>().axes();
  for (std::string* name : {&m_HorizontalVirtualAxis, &m_VerticalVirtualAxis}) {
    if (!name->empty()) axes.Unregister(*name);
    name->clear();
  }
}

void MyJoystick::PointerDown(const PointerEvent& e) {
  if (stick) m_StartPos = RestOnScreen();
  MoveKnob(e.position);
}

void MyJoystick::Drag(const PointerEvent& e) { MoveKnob(e.position); }

void MyJoystick::MoveKnob(Vec2 screen) {
  Vec3 offset;
  if (m_UseX) offset.x = StepOffset(screen.x - m_StartPos.x, MovementRange);
  if (m_UseY) offset.y = StepOffset(screen.y - m_StartPos.y, MovementRange);
  if (stick) stick->transform().SetPosition(m_StartPos + offset);
  UpdateVirtualAxes(offset);
}

void MyJoystick::PointerUp(const PointerEvent&) {
  if (stick) stick->transform().SetPosition(m_StartPos);
  UpdateVirtualAxes({});
}

void MyJoystick::UpdateVirtualAxes(Vec3 offset) {
  // The square range: each axis reaches ±1 on its own, in steps of one
  // pixel's worth.
  float range = static_cast<float>(MovementRange);
  Axes& axes = service<Input>().axes();
  if (!m_HorizontalVirtualAxis.empty())
    axes.Set(m_HorizontalVirtualAxis, range > 0 ? offset.x / range : 0);
  if (!m_VerticalVirtualAxis.empty())
    axes.Set(m_VerticalVirtualAxis, range > 0 ? offset.y / range : 0);
}

}  // namespace nocta

#pragma once
// The movement stick of the play screen: a knob that follows the finger
// within a square around its rest point and writes its offset into the
// virtual axes "Horizontal" and "Vertical" (-1 ... 1 each), which the
// player controller reads. Sits on the stick's touch area, so it receives
// the touches that start there; positions are screen pixels. The area's
// image is the stick's ring, sized to hold the knob wherever it can go and
// kept inside the screen (moved in from its place when the ring would
// cross an edge). Shown only while the player is on touch (ActionKeys): on
// a keyboard or a pad the ring and knob are see-through, and still take a
// touch, so the first touch on the stick both walks and brings it back.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiRect.h"

namespace nocta {

class MyJoystick : public Component, public PointerHandler {
  NOCTA_COMPONENT(MyJoystick)
 public:
  enum class AxisOption : int32_t { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

  // Registers the axes this stick drives. A name another stick already
  // owns is refused (logged): this stick then leaves that axis alone.
  void Enabled() override;
  // Takes the knob's rest point.
  void Started() override;
  // Keeps the ring fitted when the screen changes, and shows or hides it.
  void Update() override;
  // Gives back the axes this stick registered.
  void Disabled() override;

  // A press moves the knob at once, as a drag does. The rest point is read
  // again from the layout first: the screen may have been resized since the
  // stage started.
  void PointerDown(const PointerEvent& e) override;
  void Drag(const PointerEvent& e) override;
  // The knob goes back to rest and both axes read 0.
  void PointerUp(const PointerEvent& e) override;

  Handle<Object> stick;
  // Pixels the knob may travel from rest along each axis.
  int MovementRange = 100;
  AxisOption axesToUse = AxisOption::Both;
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";

 private:
  void CreateVirtualAxes();
  void MoveKnob(Vec2 screen);
  Vec3 RestOnScreen() const;
  // Writes the knob's offset from rest to the axes this stick owns.
  void UpdateVirtualAxes(Vec3 offset);
  // Sizes the ring (this object's rectangle and image) round the square the
  // knob sweeps: MovementRange pixels each way from rest plus the knob's
  // half size, with the knob's corner radius, and a small margin; then
  // moves it in from its place as far as it must to lie inside the screen.
  void FitRing();
  // Ring and knob drawn (their colours as authored) or see-through.
  void Show(bool shown);

  // The rest point on the screen, and in the knob's parent.
  Vec3 m_StartPos;
  Vec3 restLocal_;
  UiRect ringScreen_{0, 0, -1, -1};  // the safe part of the screen it was fitted for
  Vec2 home_;                        // the ring's place as authored (anchored position)
  Color ringColor_, knobColor_;
  bool shown_ = true;
  bool m_UseX = false;
  bool m_UseY = false;
  // The axis names this stick registered; empty when it drives none.
  std::string m_HorizontalVirtualAxis;
  std::string m_VerticalVirtualAxis;
};

}  // namespace nocta

NOCTA_NAMED_ENUM(nocta::MyJoystick::AxisOption, "Both", "OnlyHorizontal", "OnlyVertical")

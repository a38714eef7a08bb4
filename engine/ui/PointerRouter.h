#pragma once
// Pointer routing: each new pointer (the mouse, id 0, or a touch, 1 up)
// goes to the topmost element under it that catches touches: an active,
// enabled Image with catchesTouches, inside the masks around it, on a live
// canvas; canvases by sort order, and within one, later siblings and
// children on top. The PointerHandler components of that element get the
// press; when the element has none, the nearest ancestor on its canvas
// that has some gets it (an icon on a button, the parts of a slider), while
// the element still keeps the press from anything below it. The receiver
// keeps the pointer until it ends, even when the pointer leaves it:
//   PointerDown, then on the first move BeginDrag and Drag, Drag on each
//   later move, and at the release EndDrag (after a drag) and PointerUp.
// Pointers are routed independently of each other, in the order the input
// lists them. A pointer that vanishes from the input without its release
// is ended as if released where it was last seen.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Input.h"
#include "engine/ui/PointerHandler.h"

namespace nocta {

class Object;
class UiSystem;

class PointerRouter {
 public:
  PointerRouter();
  void Route(const Input& input, UiSystem& ui);
  // The element that caught the pointer while it is down, or null.
  Object* TargetOf(int pointerId) const;
  // Who gets the presses that land on `element`: the element itself when
  // it has handlers, else the nearest ancestor up to its canvas that has
  // some; null when none has.
  static Object* ReceiverOf(Object& element);

 private:
  struct Capture {
    int id = 0;
    Handle<Object> receiver;  // the object whose handlers get the events
    Handle<Object> element;   // the element that caught the pointer
    Vec2 press, last;
    bool dragging = false;
    bool seen = false;  // listed in this frame's input
  };
  using Call = void (PointerHandler::*)(const PointerEvent&);

  // The index of the new capture, or -1 when the pointer hit no element.
  int Begin(const Pointer& p, UiSystem& ui);
  int Find(int id) const;
  void Move(Capture& c, Vec2 to);
  void End(size_t index);
  // Calls `call` on every active and enabled handler of the receiver.
  static void Send(Object* receiver, Call call, const PointerEvent& e);
  static PointerEvent Event(const Capture& c, Vec2 at, Vec2 delta);

  std::vector<Capture> captures_;
};

}  // namespace nocta

#pragma once
// What a user-interface element receives from pointer routing. Each new
// touch or mouse press goes to the topmost element under it that catches
// touches (an active, enabled Image with catchesTouches, on an enabled
// canvas); every PointerHandler component on that element's object gets
// the press and keeps the pointer until it is released, even when the
// pointer leaves the element.
#include "engine/core/Math.h"

namespace nocta {

struct PointerEvent {
  int pointerId = 0;
  Vec2 position;  // screen pixels, origin bottom-left, y up
  Vec2 delta;     // movement since the previous event of this pointer
  Vec2 pressPosition;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void PointerDown(const PointerEvent&) {}
  // The first move of a press; followed by Drag for that same move.
  virtual void BeginDrag(const PointerEvent&) {}
  virtual void Drag(const PointerEvent&) {}
  virtual void EndDrag(const PointerEvent&) {}
  virtual void PointerUp(const PointerEvent&) {}
};

}  // namespace nocta

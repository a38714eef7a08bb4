#pragma once
// A scroll view: dragging on it moves `content` (an element under it,
// usually larger) within the view's rectangle, along the allowed axes.
// The content is kept covering the view: it never moves so far that a gap
// opens at an edge, and content smaller than the view sits at its top
// left. No inertia: the content stops when the finger does. Pair it with
// a Mask on the same object to clip the content to the view.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/PointerHandler.h"

namespace nocta {

class Object;

class ScrollView : public Component, public PointerHandler {
  NOCTA_COMPONENT(ScrollView)
 public:
  void Started() override;
  void Drag(const PointerEvent& e) override;
  // Moves the content back within its limits (after its size changed).
  void Clamp();

  Handle<Object> content;
  bool horizontal = true;
  bool vertical = true;

 private:
  void MoveContent(Vec2 pixels);
};

}  // namespace nocta

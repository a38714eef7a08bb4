#pragma once
// A screen-space canvas: its widgets (the object's descendants) are drawn
// and receive touches only while the canvas component is enabled and its
// object active. Higher sort orders draw on top (equal ones: the canvas
// enabled later). The layout of its rectangle is in UiLayout.h.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Canvas : public Component {
  NOCTA_COMPONENT(Canvas)
 public:
  // Lays the tree out, so its elements' positions are pixels from the start.
  void Created() override;
  // Joins (leaves) the canvases that are drawn and routed to.
  void Enabled() override;
  void Disabled() override;

  int sortOrder = 0;
};

}  // namespace nocta

#pragma once
// A clipping mask: while enabled, the element's children are drawn only
// inside the element's rectangle (corners square, whatever the Image's
// radius), and touches outside it do not reach them. The element itself is
// drawn as usual. Masks nest: each cuts the one around it.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Mask : public Component {
  NOCTA_COMPONENT(Mask)
};

}  // namespace nocta

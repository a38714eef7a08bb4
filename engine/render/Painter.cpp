#include "engine/render/Painter.h"

#include <algorithm>

namespace nocta {

Rect Rect::Intersect(const Rect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(right(), o.right()), y1 = std::min(top(), o.top());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

TextStyle TextStyle::FromAlignment(int alignment, float size, Color color) {
  TextStyle s;
  s.size = size;
  s.color = color;
  alignment = std::clamp(alignment, 0, 8);
  s.valign = static_cast<VAlign>(alignment / 3);
  s.align = static_cast<HAlign>(alignment % 3);
  return s;
}

}  // namespace nocta

#pragma once
// An axis-aligned rectangle of the user interface: bottom-left corner and
// size. Screen rectangles are pixels with the origin at the bottom-left and
// y up, like pointer positions.
#include <algorithm>

#include "engine/core/Math.h"

namespace nocta {

struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr float right() const { return x + w; }
  constexpr float top() const { return y + h; }
  constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  // Half-open, so two rectangles that touch never both hold a point.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
  }
  UiRect Intersect(const UiRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(right(), o.right()), y1 = std::min(top(), o.top());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  constexpr bool operator==(const UiRect&) const = default;
};

// What to keep clear at each edge of the screen (a camera cut-out, rounded
// corners, a status bar, a home indicator), pixels unless said otherwise.
struct UiInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
  constexpr bool operator==(const UiInsets&) const = default;
};

}  // namespace nocta

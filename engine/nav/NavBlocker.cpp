/*
 * Gives a box's world-space bounds and requests a navigation rebuild whenever the blocker is
 * enabled or disabled.
 */
#include "engine/nav/NavBlocker.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/nav/Navigation.h"

namespace nocta {

void NavBlocker::Describe(TypeBuilder<NavBlocker>& t) {
  t.field("center", &NavBlocker::center).field("size", &NavBlocker::size);
}

NavBox NavBlocker::WorldBounds() const {
  const Transform& t = transform();
  // Starts inside out, so the first corner sets both min and max.
  NavBox box{Vec3{1e30f, 1e30f, 1e30f}, Vec3{-1e30f, -1e30f, -1e30f}};
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks a side on one axis: i = 5 gives (0.5, -0.5, 0.5).
    Vec3 sign{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
    Vec3 p = t.TransformPoint(center + Scale(size, sign));
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
  }
  return box;
}

void NavBlocker::Enabled() { service<Navigation>().RequestRebuild(); }
void NavBlocker::Disabled() { service<Navigation>().RequestRebuild(); }

}  // namespace nocta

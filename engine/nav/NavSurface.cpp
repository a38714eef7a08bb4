#include "engine/nav/NavSurface.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"

namespace nocta {

void NavSurface::Describe(TypeBuilder<NavSurface>& t) {
  t.field("layers", &NavSurface::layers)
      .field("agentRadius", &NavSurface::agentRadius)
      .field("agentHeight", &NavSurface::agentHeight)
      .field("agentMaxClimb", &NavSurface::agentMaxClimb)
      .field("agentMaxSlope", &NavSurface::agentMaxSlope)
      .field("cellSize", &NavSurface::cellSize)
      .field("cellHeight", &NavSurface::cellHeight);
}

NavBuildSettings NavSurface::settings() const {
  return {cellSize, cellHeight, agentHeight, agentRadius, agentMaxClimb, agentMaxSlope};
}

void NavSurface::Gather(NavGeometry& geometry) const {
  std::vector<BoxCollider*> boxes;
  object().GetComponentsInChildren(boxes, false);
  for (BoxCollider* b : boxes) {
    if (!b->isActiveAndEnabled() || b->isTrigger || b->attachedRigidbody()) continue;
    int layer = b->object().layer();
    if (!layers.empty() && std::find(layers.begin(), layers.end(), layer) == layers.end()) continue;
    const Transform& t = b->transform();
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
      Vec3 sign{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
      corners[i] = t.TransformPoint(b->center + Scale(b->size, sign));
    }
    geometry.AddBox(corners);
  }
}

void NavSurface::Enabled() { service<Navigation>().RequestRebuild(); }
void NavSurface::Disabled() { service<Navigation>().RequestRebuild(); }

}  // namespace nocta

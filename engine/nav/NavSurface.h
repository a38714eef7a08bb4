#pragma once
// Marks a part of a level whose static colliders the navigation mesh is
// built from: every box collider at or under this object that is enabled,
// solid (not a trigger), static (no rigid body) and on one of `layers`.
// Floors and stairs become walkable; walls and furniture carve the walkable
// area around them by the agent's radius.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/nav/NavMesh.h"

namespace nocta {

class NavSurface : public Component {
  NOCTA_COMPONENT(NavSurface)
 public:
  std::vector<int> layers;  // empty: every layer
  float agentRadius = 0.3f;
  float agentHeight = 1.8f;
  float agentMaxClimb = 0.35f;
  float agentMaxSlope = 45;
  float cellSize = 0.1f;
  float cellHeight = 0.05f;

  NavBuildSettings settings() const;
  // Adds this surface's colliders to `geometry`.
  void Gather(NavGeometry& geometry) const;

  void Enabled() override;
  void Disabled() override;
};

}  // namespace nocta

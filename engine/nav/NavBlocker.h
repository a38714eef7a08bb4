#pragma once
// A box, in its object's local space, that the navigation mesh leaves out
// entirely: agents never plan into it (the start room the hunter must not
// enter). Read when the mesh is built.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/nav/NavMesh.h"

namespace nocta {

class NavBlocker : public Component {
  NOCTA_COMPONENT(NavBlocker)
 public:
  Vec3 center;
  Vec3 size = Vec3::One();

  // The world-space box that holds the blocker's box.
  NavBox WorldBounds() const;

  void Enabled() override;
  void Disabled() override;
};

}  // namespace nocta

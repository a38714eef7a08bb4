/*
 * Adds the collider to the UiSystem when enabled and takes it out when disabled, so the calls pair
 * up.
 */
#include "engine/ui/RectCollider.h"

#include "engine/ui/UiSystem.h"

namespace nocta {

void RectCollider::Describe(TypeBuilder<RectCollider>& t) {
  t.field("isTrigger", &RectCollider::isTrigger);
}

void RectCollider::Enabled() { service<UiSystem>().AddCollider(*this); }

void RectCollider::Disabled() { service<UiSystem>().RemoveCollider(*this); }

}  // namespace nocta

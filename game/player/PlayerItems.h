#pragma once
// The player's hand and item focus: what the focus ray last brought into
// view, and the one item carried at the hand anchor. Taking while carrying
// throws the old item forward first and takes the new one 0.2 s later; the
// same take knocks wall panels down.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Collider;
class PlayerManager;

class PlayerItems : public Component {
  NOCTA_COMPONENT(PlayerItems)
 public:
  // Focus (called by the focus ray).
  void SetFocus(Collider* col, bool bo);
  // Hides every focus button (slots 3 and up) and the focus name;
  // `focusItem` keeps its value.
  void OffFocus();
  void SetFocusOff() { focus = false; }
  Collider* IsFItem() const { return focusItem.get(); }
  bool IsFocus() const { return focus; }

  // Take (or knock), drop, and remove the carried item for good.
  Routine _GetItem();
  void _DropItem();
  void _DestroyItem();

  Collider* carried() const { return haveItem ? nowItem.get() : nullptr; }

  // Set in the scene: the hand anchor, and where dropped items go.
  Handle<Object> rhand;
  Handle<Object> map_itemG;
  Handle<Collider> focusItem;
  Handle<Collider> nowItem;
  bool haveItem = false;
  bool focus = false;

  // The force that throws a dropped item, in the camera's axes: to the
  // left, a little up, and forward of the view.
  static constexpr Vec3 kDropForce{-8, 2, 10};
  static constexpr double kRetakeWait = 0.2;

 private:
  void Take(Collider& col);
};

}  // namespace nocta

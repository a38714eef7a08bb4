#include "game/house/SpotButton.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerItems.h"
#include "game/player/PlayerManager.h"

namespace nocta {

void SpotButton::Describe(TypeBuilder<SpotButton>& t) { t.field("slot", &SpotButton::slot); }

bool SpotButton::InFocus() const {
  PlayerManager* pm = PlayerManager::instance();
  PlayerItems* items = pm ? pm->pI.get() : nullptr;
  if (!items || !items->IsFocus()) return false;
  Collider* col = items->IsFItem();
  return col && &col->object() == &object() && object().tag() != "GimicFin";
}

void SpotButton::Show(bool on) {
  shown_ = on;
  PlayerManager* pm = PlayerManager::instance();
  if (!pm) return;
  switch (slot) {
    case 7:
      pm->DispShelfBtn(on);
      break;
    case 8:
      pm->DispBunnyBtn(on);
      break;
    case 10:
      pm->DispHoneyBtn(on);
      break;
    case 11:
      pm->DispFBoxBtn(on);
      break;
    default:
      break;
  }
}

void SpotButton::Update() {
  bool focused = InFocus();
  if (focused != shown_) Show(focused);
}

// A spot that goes away (the rabbit leaving) takes its button with it.
void SpotButton::Disabled() {
  if (shown_) Show(false);
}

}  // namespace nocta

/*
 * Exposes the component's three fields by name to the type system.
 */
#include "game/player/ItemID.h"

namespace nocta {

void ItemID::Describe(TypeBuilder<ItemID>& t) {
  t.field("itemID", &ItemID::itemID)
      .field("itemName", &ItemID::itemName)
      .field("collect", &ItemID::collect);
}

}  // namespace nocta

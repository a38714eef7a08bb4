#pragma once
// What a focusable thing is: its id (for an item, the gimmick it fits; for a
// gimmick, the item it needs; one number space), the name shown when it is
// in focus or carried, and whether the collection shelf accepts it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class ItemID : public Component {
  NOCTA_COMPONENT(ItemID)
 public:
  int itemID = 0;
  std::string itemName = "???";
  bool collect = false;
};

}  // namespace nocta

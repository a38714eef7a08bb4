#pragma once
// Hides the house's loose items in different spots each run: before the
// stage's first frame it deals three independent groups of items out to a
// random permutation of each group's places (the children of the group's
// root). Places left over stay empty. Group 3 (pictures) also loses its
// turn about the vertical axis, so each faces the way its place does.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class ItemScroller : public Component {
  NOCTA_COMPONENT(ItemScroller)
 public:
  // Deals all three groups. A place array shorter than its root's children,
  // or more items than places, is broken content: the dealing stops there
  // (logged), and the groups not yet dealt keep their places from the scene.
  void ShuffleItem();

  void Started() override { ShuffleItem(); }

  Handle<Object> scrolItemsPlaceRoot;
  std::vector<Handle<Object>> scrolPlace;
  std::vector<Handle<Object>> scrolItem;
  Handle<Object> zItemsPlaceRoot;
  std::vector<Handle<Object>> zPlace;
  std::vector<Handle<Object>> zItem;
  Handle<Object> yPicItemsPlaceRoot;
  std::vector<Handle<Object>> yPicPlace;
  std::vector<Handle<Object>> yPicItem;
  // The local position each item gets inside its place.
  static constexpr Vec3 vec3root{0, 0, 0};

 private:
  // False when the group's arrays cannot hold what the scene gives them.
  static bool Deal(Object* root, std::vector<Handle<Object>>& places,
                   const std::vector<Handle<Object>>& items, bool levelTurn);
};

}  // namespace nocta

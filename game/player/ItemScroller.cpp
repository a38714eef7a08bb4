/*
 * Runs one routine, Deal, over three groups in a fixed order. For each group it fills the place
 * list from the root's children, shuffles that list and parents item i to place i. The place lists
 * are rewritten as it goes, while the item lists are only read. The calls are chained with ||, so
 * the first group that fails ends the run.
 */
#include "game/player/ItemScroller.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace nocta {

void ItemScroller::Describe(TypeBuilder<ItemScroller>& t) {
  t.field("scrolItemsPlaceRoot", &ItemScroller::scrolItemsPlaceRoot)
      .field("scrolPlace", &ItemScroller::scrolPlace)
      .field("scrolItem", &ItemScroller::scrolItem)
      .field("zItemsPlaceRoot", &ItemScroller::zItemsPlaceRoot)
      .field("zPlace", &ItemScroller::zPlace)
      .field("zItem", &ItemScroller::zItem)
      .field("yPicItemsPlaceRoot", &ItemScroller::yPicItemsPlaceRoot)
      .field("yPicPlace", &ItemScroller::yPicPlace)
      .field("yPicItem", &ItemScroller::yPicItem)
      .op("ShuffleItem", &ItemScroller::ShuffleItem);
}

void ItemScroller::ShuffleItem() {
  if (!Deal(scrolItemsPlaceRoot.get(), scrolPlace, scrolItem, false) ||
      !Deal(zItemsPlaceRoot.get(), zPlace, zItem, false) ||
      !Deal(yPicItemsPlaceRoot.get(), yPicPlace, yPicItem, true))
    Log::Error("ItemScroller: " + object().Path() +
               ": a group has more items or places than its array holds");
}

bool ItemScroller::Deal(Object* root, std::vector<Handle<Object>>& places,
                        const std::vector<Handle<Object>>& items, bool levelTurn) {
  int n = root ? static_cast<int>(root->children().size()) : 0;
  // Checked before anything is written, so a root with too many children leaves its group
  // untouched. Without a root n is 0 and the list keeps its entries.
  if (n > static_cast<int>(places.size())) return false;
  for (int k = 0; k < n; ++k) places[k] = root->child(k);
  // Every entry takes part, so every order of the places is equally likely.
  const int len = static_cast<int>(places.size());
  // Entry i swaps with one drawn from i onwards, itself included, so earlier picks stay fixed.
  for (int i = 0; i < len; ++i) std::swap(places[i], places[Random::Range(i, len)]);
  for (size_t i = 0; i < items.size(); ++i) {
    // Noticed only at the surplus item: with 5 items and 4 places, the first four are dealt before
    // this returns false.
    if (i >= places.size()) return false;
    Object* item = items[i].get();
    Object* place = places[i].get();
    // A place entry beyond the root's children is empty: its item stays
    // where the scene put it.
    if (!item || !place) continue;
    Transform& t = item->transform();
    t.SetParent(&place->transform(), true);
    t.SetLocalPosition(vec3root);
    if (levelTurn) {
      Quat q = t.localRotation();
      t.SetLocalRotation({q.x, 0, q.z, q.w});
    }
  }
  return true;
}

}  // namespace nocta

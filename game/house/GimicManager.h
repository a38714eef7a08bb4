#pragma once
// Where the house's bring-the-right-thing puzzles are solved: given a
// gimmick's id (the player's use action, or the safe's code for 98) it
// carries out that gimmick's effect on the scene objects it holds. It keeps
// no state: what a solved gimmick changed lives in those objects.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class BookShelf;
class Flower;
class Zombie;

class GimicManager : public Component {
  NOCTA_COMPONENT(GimicManager)
 public:
  // Ids with an effect; any other id is ignored.
  static constexpr int kObstacle1 = 1, kObstacle2 = 2, kBookshelf1F = 77, kBookshelf2F = 78,
                       kZombie1 = 79, kZombie2 = 80, kSafe = 98, kLockedDoor = 99;
  // Entries of `gimics`: 1 and 2 the obstacles, 3 the locked door (a door),
  // 4 the safe (a door with a box collider, its focus collider). 0 unused.
  static constexpr size_t kLockedDoorEntry = 3, kSafeEntry = 4;

  void GimicUnlock(int i);
  // The safe's object (entry 4), where a wrong code sends the hunter.
  Object* safe() const;

  std::vector<Handle<Object>> gimics;
  Handle<Object> MasterKey;  // inactive until the safe opens
  Handle<Flower> flower;     // held for the scene
  Handle<Zombie> zombie1, zombie2;
  Handle<BookShelf> bookshelf2F, bookshelf1F;

 private:
  Object* Entry(size_t i) const;
  void OpenSafe();
};

}  // namespace nocta

#include "game/house/GimicManager.h"

#include "engine/core/Object.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "game/house/BookShelf.h"
#include "game/house/Flower.h"
#include "game/house/MyDoor.h"
#include "game/house/Zombie.h"
#include "game/player/ItemID.h"
#include "game/player/PlayerItems.h"
#include "game/player/PlayerManager.h"

namespace nocta {

void GimicManager::Describe(TypeBuilder<GimicManager>& t) {
  t.field("gimics", &GimicManager::gimics)
      .field("MasterKey", &GimicManager::MasterKey)
      .field("flower", &GimicManager::flower)
      .field("zombie1", &GimicManager::zombie1)
      .field("zombie2", &GimicManager::zombie2)
      .field("bookshelf2F", &GimicManager::bookshelf2F)
      .field("bookshelf1F", &GimicManager::bookshelf1F)
      .op("GimicUnlock", &GimicManager::GimicUnlock);
}

namespace {

PlayerItems* Hand() {
  PlayerManager* pm = PlayerManager::instance();
  return pm ? pm->pI.get() : nullptr;
}

// The diaries are numbered 0 to 3, the numbers of their lines on the
// collection shelf, so two of them share the obstacles' ids; a diary is
// no tool, and prying the planks off with one would skip the crowbar.
bool CarriesCollectable() {
  PlayerItems* hand = Hand();
  Collider* item = hand ? hand->carried() : nullptr;
  ItemID* id = item ? item->object().GetComponent<ItemID>() : nullptr;
  return id && id->collect;
}

void UseUp() {
  if (PlayerItems* hand = Hand()) hand->_DestroyItem();
}

template <class T>
void Collect(const Handle<T>& display, void (T::*collect)()) {
  if (T* d = display.get()) (d->*collect)();
  UseUp();
}

}  // namespace

Object* GimicManager::Entry(size_t i) const {
  return i < gimics.size() ? gimics[i].get() : nullptr;
}

Object* GimicManager::safe() const { return Entry(kSafeEntry); }

void GimicManager::GimicUnlock(int i) {
  switch (i) {
    case kObstacle1:
    case kObstacle2:
      // The tool stays in the hand.
      if (Object* o = Entry(static_cast<size_t>(i));
          o && o->activeSelf() && !CarriesCollectable()) {
        o->SetActive(false);
        // The obstacle was cut out of the walkable area; without it the
        // room behind joins the rest of the house, so its zombie can walk
        // out once awake.
        service<Navigation>().RequestRebuild();
      }
      break;
    case kBookshelf1F:
      Collect(bookshelf1F, &BookShelf::CollectBookDisp);
      break;
    case kBookshelf2F:
      Collect(bookshelf2F, &BookShelf::CollectBookDisp);
      break;
    case kZombie1:
      Collect(zombie1, &Zombie::CollectZzombieDisp);
      break;
    case kZombie2:
      Collect(zombie2, &Zombie::CollectZzombieDisp);
      break;
    case kSafe:
      OpenSafe();
      break;
    case kLockedDoor:
      if (Object* o = Entry(kLockedDoorEntry))
        if (MyDoor* d = o->GetComponent<MyDoor>()) d->DoorOpCl();
      UseUp();
      break;
    default:
      break;
  }
}

void GimicManager::OpenSafe() {
  Object* s = safe();
  if (MyDoor* d = s ? s->GetComponent<MyDoor>() : nullptr) d->DoorOpCl();
  if (Object* key = MasterKey.get()) key->SetActive(true);
  // The safe can no longer be focused, so its panel cannot be reached again.
  if (BoxCollider* c = s ? s->GetComponent<BoxCollider>() : nullptr) c->SetEnabled(false);
  if (PlayerManager* pm = PlayerManager::instance()) {
    pm->DispSafeBoxBtn(false);
    pm->_DispFnameG(false);
    // Whatever is in the hand stays there but fits nothing any more, until
    // it is dropped and taken again.
    pm->SetItemID(0);
  }
}

}  // namespace nocta

#include "game/player/PlayerItems.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/flow/SoundMaster.h"
#include "game/player/HouseLinks.h"
#include "game/player/ItemID.h"
#include "game/player/PlayerManager.h"

namespace nocta {

namespace {
constexpr int kBuzzerItem = 40;
constexpr size_t kFirstFocusSlot = 3;

bool Tagged(Collider* c, const char* tag) { return c && c->object().CompareTag(tag); }
ItemID* IdOf(Collider* c) { return c ? c->object().GetComponent<ItemID>() : nullptr; }
void SetCarriedName(PlayerManager& pm, const std::string& name) {
  if (pm.hNameTxt) pm.hNameTxt->SetText(name);
}
}  // namespace

void PlayerItems::Describe(TypeBuilder<PlayerItems>& t) {
  t.field("rhand", &PlayerItems::rhand)
      .field("map_itemG", &PlayerItems::map_itemG)
      .field("haveItem", &PlayerItems::haveItem)
      .field("focus", &PlayerItems::focus)
      .op("OffFocus", &PlayerItems::OffFocus)
      .op("SetFocusOff", &PlayerItems::SetFocusOff)
      .op("IsFocus", &PlayerItems::IsFocus)
      .op("_GetItem", &PlayerItems::_GetItem)
      .op("_DropItem", &PlayerItems::_DropItem)
      .op("_DestroyItem", &PlayerItems::_DestroyItem);
}

void PlayerItems::SetFocus(Collider* col, bool bo) {
  focus = bo;
  focusItem = col;
  PlayerManager* pm = PlayerManager::instance();
  if (!col || !pm) return;
  // Tags are tested in this order; a tag not listed shows nothing but the
  // object still counts as focused.
  if (Tagged(col, "Item")) pm->DispFnameI(col, bo);
  if (Tagged(col, "Panel")) {
    pm->DispKnockBtn(bo);
    pm->DispFnameG(col, bo);
  }
  if (Tagged(col, "Gimic")) {
    pm->SetGimicID(col);
    pm->DispFnameG(col, bo);
  }
  if (Tagged(col, "Door")) {
    pm->DispOpClBtn(col, bo);
    pm->DispFnameD(col, bo);
  }
  if (Tagged(col, "SafeBox")) {
    pm->DispSafeBoxBtn(bo);
    pm->DispFnameG(col, bo);
  }
  if (Tagged(col, "Poster")) {
    pm->DispPosterBtn(bo);
    pm->DispFnameG(col, bo);
  }
}

void PlayerItems::OffFocus() {
  if (PlayerManager* pm = PlayerManager::instance()) {
    // Slots 0 to 2 are posture and carrying: the focus never touches them.
    for (size_t i = kFirstFocusSlot; i < pm->btnG.size(); ++i)
      if (pm->btnG[i]) pm->btnG[i]->SetActive(false);
    pm->_DispFnameG(false);
  }
  focus = false;
}

Routine PlayerItems::_GetItem() {
  if (Tagged(focusItem.get(), "Item")) {
    bool take = true;
    if (haveItem) {
      _DropItem();
      co_await Seconds(kRetakeWait);
      // The view may have moved on during the wait: only an item goes into
      // the hand, never a door, panel or poster focused meanwhile.
      take = Tagged(focusItem.get(), "Item");
    }
    if (take) Take(*focusItem);
  }
  SoundMaster* sm = SoundMaster::instance();
  if (Collider* c = focusItem.get(); Tagged(c, "Panel")) {
    // Knocked down for good: it falls and never shows buttons again.
    if (RigidBody* rb = c->attachedRigidbody()) rb->isKinematic = false;
    c->object().SetTag("GimicFin");
    if (sm) sm->SE_Drop(&c->object());
  } else if (sm) {
    sm->SE_Click();
  }
}

void PlayerItems::Take(Collider& col) {
  PlayerManager* pm = PlayerManager::instance();
  col.isTrigger = true;
  Transform& t = col.object().transform();
  if (Object* hand = rhand.get()) {
    t.SetPosition(hand->transform().position());
    t.SetRotation(hand->transform().rotation());
    t.SetParent(&hand->transform(), true);
  }
  if (RigidBody* rb = col.attachedRigidbody()) rb->isKinematic = true;
  nowItem = &col;
  ItemID* id = IdOf(&col);
  haveItem = true;
  if (!pm) return;
  SetCarriedName(*pm, id ? id->itemName : std::string());
  pm->itemID = id ? id->itemID : 0;
  pm->DispDropBtn(true);
}

void PlayerItems::_DropItem() {
  Collider* item = nowItem.get();
  PlayerManager* pm = PlayerManager::instance();
  // Only a carried item can be thrown (the drop button is hidden otherwise).
  if (!haveItem || !item || !pm) return;
  Transform& t = item->object().transform();
  t.SetParent(map_itemG ? &map_itemG->transform() : nullptr, true);
  item->isTrigger = false;
  RigidBody* rb = item->attachedRigidbody();
  if (rb) {
    rb->isKinematic = false;
    rb->AddForce(pm->camera->transform().TransformDirection(kDropForce));
  }
  SetCarriedName(*pm, "---");
  haveItem = false;
  ItemID* id = IdOf(item);
  SoundMaster* sm = SoundMaster::instance();
  if (id && id->itemID == kBuzzerItem) {
    // The buzzer: it sounds where it lands and lures the hunter there.
    if (sm) sm->Buzz(&item->object());
    SendHunterTo(item->object());
    StartBuzzerNotice(this);
    SetHunterBuzzerLure();
  } else if (sm) {
    sm->SE_Drop(&item->object());
  }
  pm->itemID = 0;
  pm->DispDropBtn(false);
}

void PlayerItems::_DestroyItem() {
  if (Collider* item = nowItem.get()) object().world().Destroy(&item->object());
  haveItem = false;
  if (PlayerManager* pm = PlayerManager::instance()) {
    SetCarriedName(*pm, "---");
    pm->itemID = 0;
    pm->DispDropBtn(false);
  }
}

}  // namespace nocta

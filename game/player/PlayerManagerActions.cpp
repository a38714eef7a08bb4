// The player controller's focus name, action buttons and item operations.
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/flow/SoundMaster.h"
#include "game/player/HouseLinks.h"
#include "game/player/ItemID.h"
#include "game/player/PlayerItems.h"
#include "game/player/PlayerManager.h"

namespace nocta {

namespace {
// Slots of the action buttons.
enum Slot : size_t {
  kDrop = 2,
  kKnock = 3,
  kTake = 4,
  kUse = 5,
  kOpenClose = 6,
  kShelf = 7,
  kBunny = 8,
  kSafe = 9,
  kHoney = 10,
  kFlowerBox = 11,
  kPoster = 12
};
// Ids the use action knows by heart.
constexpr int kJunkItem = 999, kTrapCabinet = 39, kLockedDoor = 99;
constexpr float kRattlePitch = 0.8f;

ItemID* IdOf(Collider* col) { return col ? col->object().GetComponent<ItemID>() : nullptr; }

}  // namespace

Collider* PlayerManager::focusedDoor() const { return door_.get(); }

void PlayerManager::ShowSlot(size_t i, bool on) {
  if (i < btnG.size() && btnG[i]) btnG[i]->SetActive(on);
}

void PlayerManager::DispFnameI(Collider* col, bool bo) {
  if (ItemID* id = IdOf(col); id && fNameTxt) fNameTxt->SetText(id->itemName);
  if (fNameTxt) fNameTxt->SetEnabled(bo);
  ShowSlot(kTake, bo);
}

void PlayerManager::DispFnameG(Collider* col, bool bo) {
  if (ItemID* id = IdOf(col); id && fNameTxt) fNameTxt->SetText(id->itemName);
  _DispFnameG(bo);
}

void PlayerManager::_DispFnameG(bool bo) {
  if (fNameTxt) fNameTxt->SetEnabled(bo);
  ShowSlot(kUse, bo);
}

void PlayerManager::DispFnameD(Collider* col, bool bo) {
  if (col && fNameTxt) fNameTxt->SetText(DoorNameOf(col->object()));
  _DispFnameG(bo);
}

void PlayerManager::DispKnockBtn(bool bo) { ShowSlot(kKnock, bo); }

void PlayerManager::DispOpClBtn(Collider* col, bool bo) {
  ShowSlot(kOpenClose, bo);
  door_ = col;
}

void PlayerManager::DispSafeBoxBtn(bool bo) { ShowSlot(kSafe, bo); }
void PlayerManager::DispPosterBtn(bool bo) { ShowSlot(kPoster, bo); }
void PlayerManager::DispShelfBtn(bool bo) { ShowSlot(kShelf, bo); }
void PlayerManager::DispBunnyBtn(bool bo) { ShowSlot(kBunny, bo); }
void PlayerManager::DispHoneyBtn(bool bo) { ShowSlot(kHoney, bo); }
void PlayerManager::DispFBoxBtn(bool bo) { ShowSlot(kFlowerBox, bo); }
void PlayerManager::DispDropBtn(bool bo) { ShowSlot(kDrop, bo); }

void PlayerManager::DisphaveItem(std::string st) {
  if (hNameTxt) hNameTxt->SetText(std::move(st));
}

void PlayerManager::SetGimicID(Collider* col) {
  if (ItemID* id = IdOf(col)) gimicID = id->itemID;
}

void PlayerManager::DoorOpCl() {
  if (Collider* d = door_.get()) ToggleDoor(d->object());
}

void PlayerManager::GetItem() { pI->StartRoutine("_GetItem"); }

void PlayerManager::DropItem() { pI->_DropItem(); }

void PlayerManager::SetItemID(int i) { itemID = i; }

void PlayerManager::UseItem() {
  const int c = itemID, g = gimicID;
  // The gimmick compared is the one last focused, whatever is in view now.
  if (c != kJunkItem && c == g) {
    _DispFnameG(false);
    pI->focus = false;
    UnlockGimmick(gM.get(), g);
    return;
  }
  auto hint = [&](const char* text) {
    if (fNameTxt) fNameTxt->SetText(text);
    SoundMaster::Click();
  };
  switch (g) {
    case 77:
      hint("本No.1が必要");
      break;
    case 78:
      hint("本No.2が必要");
      break;
    case 79:
      hint("ゾンビの頭1号が必要");
      break;
    case 80:
      hint("ゾンビの頭2号が必要");
      break;
    case kLockedDoor:
      if (auto* s = SoundMaster::instance()) s->SE_DoorClosed(kRattlePitch);
      break;
    case kTrapCabinet: {
      // The trap: the buzzer sounds once (a second use while it still
      // sounds does not restart it) and calls the hunter to the player.
      SoundMaster* s = SoundMaster::instance();
      if (AudioSource* buzzer = s ? s->SEAudioBuzzer() : nullptr; buzzer && !buzzer->isPlaying())
        s->Buzz(&object());
      SendHunterTo(object());
      StartBuzzerNotice(nullptr);
      break;
    }
    default:
      SoundMaster::Click();
  }
}

}  // namespace nocta

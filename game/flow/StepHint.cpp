#include "game/flow/StepHint.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameMaster.h"
#include "game/house/Bunny.h"
#include "game/house/GimicManager.h"
#include "game/house/MyDoor.h"
#include "game/house/Shelf.h"
#include "game/player/ItemID.h"
#include "game/player/PlayerItems.h"

namespace nocta {

void StepHint::Describe(TypeBuilder<StepHint>& t) {
  t.field("shelf", &StepHint::shelf)
      .field("bunny", &StepHint::bunny)
      .field("gimics", &StepHint::gimics)
      .field("items", &StepHint::items);
}

bool StepHint::Carries(Object* o) const {
  Collider* held = items ? items->carried() : nullptr;
  return o && held && &held->object() == o;
}

bool StepHint::CarriesDiary() const {
  Collider* held = items ? items->carried() : nullptr;
  ItemID* id = held ? held->object().GetComponent<ItemID>() : nullptr;
  return id && id->collect;
}

StepHint::Step StepHint::Current() const {
  // From the end of the chain back, so the furthest step reached wins.
  if (GimicManager* g = gimics.get()) {
    Object* door = g->gimics.size() > GimicManager::kLockedDoorEntry
                       ? g->gimics[GimicManager::kLockedDoorEntry].get()
                       : nullptr;
    MyDoor* front = door ? door->GetComponent<MyDoor>() : nullptr;
    if (front && front->_GetSTOpened()) return Step::kGoOut;
    Object* key = g->MasterKey.get();
    if (Carries(key)) return Step::kOpenDoor;
    // The key shows once the safe is open; it stays shown wherever it is
    // dropped, until it is used up on the door.
    if (key && key->activeSelf()) return Step::kTakeKey;
  }
  if (Bunny* b = bunny.get()) {
    if (b->alreadySecNum) return Step::kOpenSafe;
    // Once the farewell has begun the code can no longer be wished for.
    if (b->bbMesaNum > 0) return Step::kFindCode;
  }
  if (shelf && shelf->collectCount > 1) return Step::kTalkToRabbit;
  if (CarriesDiary()) return Step::kPlaceDiary;
  return Step::kFindDiary;
}

std::string StepHint::Ask() {
  Step now = Current();
  level_ = (level_ > 0 && now == asked_) ? 2 : 1;
  asked_ = now;
  return level_ == 1 ? Nudge(now) : Plain(now);
}

// Lines are broken by hand where the phrase allows: the hint's box holds
// about 22 letters a line.
std::string StepHint::Nudge(Step s) const {
  switch (s) {
    case Step::kFindDiary:
      return "この家のどこかに、\n誰かの日記が落ちているみたい。";
    case Step::kPlaceDiary:
      return "その日記、\nしまっておける棚がどこかにあるはず。";
    case Step::kTalkToRabbit:
      return "棚に日記が並んだら、\nどこかで何かが目を覚ましたみたい。";
    case Step::kFindCode:
      return "うさぎにはもう頼れない。\n暗証番号のヒントは日記に書いてある。";
    case Step::kOpenSafe:
      return "うさぎが教えてくれた3桁の数字、\nどこかで使えそうだ。";
    case Step::kTakeKey:
      return "金庫が開いた。\n中に何か入っている。";
    case Step::kOpenDoor:
      return "その鍵が合う扉は、\nこの家の出口にある。";
    case Step::kGoOut:
      return "出口はもう開いている。";
  }
  return {};
}

std::string StepHint::Plain(Step s) const {
  switch (s) {
    case Step::kFindDiary:
      return "日記を探して「取る」で拾おう。\n部屋の床や家具の上をよく見てみよう。";
    case Step::kPlaceDiary:
      return "2階の書斎のコレクション棚に向かって、\n日記を「捨てる」で投げ入れよう。";
    case Step::kTalkToRabbit:
      return "2階の寝室のうさぎに「うさぎ」で話しかけ、\n「暗証番号を教えて」と頼もう。";
    case Step::kFindCode:
      return "暗証番号は3桁、左から\nゾンビの人形1号の額の数字、\n体重計で動く棚の裏の数字、\n"
             "ゾンビの人形2号の額の数字。\n人形は頭を戻すと額に数字が出る。";
    case Step::kOpenSafe: {
      GameMaster* gm = GameMaster::instance();
      std::string code = gm ? gm->secret_num_marge : std::string();
      return "うさぎの数字「" + code + "」は金庫の暗証番号。\n2階の書斎の金庫に入力しよう。";
    }
    case Step::kTakeKey:
      return "金庫から出てきた「玄関の鍵」を\n「取る」で持とう。";
    case Step::kOpenDoor:
      return "1階の玄関のドアに向かって、\n鍵を「使う」で開けよう。";
    case Step::kGoOut:
      return "開いた玄関のドアから外へ出よう。";
  }
  return {};
}

}  // namespace nocta

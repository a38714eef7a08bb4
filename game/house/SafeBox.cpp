#include "game/house/SafeBox.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/enemy/EnemyMove.h"
#include "game/enemy/PushesController.h"
#include "game/flow/GameMaster.h"
#include "game/flow/SoundMaster.h"
#include "game/house/GimicManager.h"
#include "game/player/PlayerManager.h"

namespace nocta {

void SafeBox::Describe(TypeBuilder<SafeBox>& t) {
  t.field("safeBoxCanvas", &SafeBox::safeBoxCanvas)
      .field("inputfieald", &SafeBox::inputfieald)
      .field("number", &SafeBox::number)
      .op("DispSafeBoxCanvas", &SafeBox::DispSafeBoxCanvas)
      .op("CheckSafeBoxNum", &SafeBox::CheckSafeBoxNum);
}

namespace {
GimicManager* Manager() {
  PlayerManager* pm = PlayerManager::instance();
  Object* o = pm ? pm->gM.get() : nullptr;
  return o ? o->GetComponent<GimicManager>() : nullptr;
}
}  // namespace

void SafeBox::DispSafeBoxCanvas() {
  if (Canvas* c = safeBoxCanvas.get()) c->SetEnabled(!c->isEnabled());
  SoundMaster::Click();
}

void SafeBox::CheckSafeBoxNum() {
  GameMaster* gm = GameMaster::instance();
  InputField* field = inputfieald.get();
  // Character for character: "07" or " 007" is not "007".
  if (gm && field && field->text() == gm->CheckSecretNum()) {
    if (GimicManager* g = Manager()) g->GimicUnlock(GimicManager::kSafe);
    if (Canvas* c = safeBoxCanvas.get()) c->SetEnabled(false);
    return;
  }
  Punish();
}

void SafeBox::Punish() {
  SoundMaster* s = SoundMaster::instance();
  if (s) s->SE_DoorClosed(kRattlePitch, &object());
  if (InputField* field = inputfieald.get()) field->SetText("");
  if (s) s->Buzz(&object());
  EnemyMove* hunter = EnemyMove::instance();
  GimicManager* g = Manager();
  if (hunter && g && g->safe()) hunter->SetState("walk", g->safe());
  if (PushesController* phone = PushesController::instance()) StartRoutine(phone->BunnyMasage());
  if (hunter) hunter->BunnyBuser = true;
}

}  // namespace nocta

#include "game/flow/DebugCanvas.h"

#include "engine/core/Object.h"
#include "engine/core/RunState.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMaster.h"
#include "game/player/PlayerManager.h"

namespace nocta {

void DebugCanvas::Describe(TypeBuilder<DebugCanvas>& t) {
  t.field("BtnG", &DebugCanvas::BtnG)
      .field("secretNum", &DebugCanvas::secretNum)
      .op("PlayerTagOnOff", &DebugCanvas::PlayerTagOnOff)
      .op("CheckSecretNum", &DebugCanvas::CheckSecretNum);
}

void DebugCanvas::Created() {
  // A shipped run never shows the panel.
  if (!service<RunState>().debug) object().SetActive(false);
}

void DebugCanvas::Started() { CallLater("CheckSecretNum", 1); }

void DebugCanvas::CheckSecretNum() {
  GameMaster* gm = GameMaster::instance();
  if (gm && secretNum) secretNum->SetText(gm->CheckSecretNum());
}

void DebugCanvas::PlayerTagOnOff() {
  PlayerManager* pm = PlayerManager::instance();
  if (!pm) return;
  Object& player = pm->object();
  const bool hide = player.CompareTag("Player");
  player.SetTag(hide ? "Untagged" : "Player");
  auto show = [this](size_t i, bool on) {
    if (i < BtnG.size() && BtnG[i]) BtnG[i]->SetActive(on);
  };
  show(0, !hide);
  show(1, hide);
}

}  // namespace nocta

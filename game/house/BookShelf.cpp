#include "game/house/BookShelf.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameMaster.h"
#include "game/flow/SoundMaster.h"
#include "game/house/NumberShow.h"

namespace nocta {

void BookShelf::Describe(TypeBuilder<BookShelf>& t) {
  t.field("bookG", &BookShelf::bookG)
      .field("GimickShelf", &BookShelf::GimickShelf)
      .field("custum", &BookShelf::custum)
      .op("CollectBookDisp", &BookShelf::CollectBookDisp)
      .op("MoveShelfShow", &BookShelf::MoveShelfShow);
}

void BookShelf::CollectBookDisp() {
  if (SoundMaster* s = SoundMaster::instance()) s->SE_FBox();
  if (bookG) bookG->SetActive(true);
  RetireSpot(*this);
  StartRoutine(MoveShelfShow());
}

void BookShelf::MoveShelf() {
  Object* shelf = GimickShelf.get();
  if (!shelf) return;
  auto& tw = service<Tweens>();
  if (custum == 0) {
    tw.LocalMoveZ(shelf->transform(), kSlideZ, kSlideSeconds);
  } else if (custum == 1) {
    tw.LocalRotate(shelf->transform(), {0, kSwingYaw, 0}, kSwingSeconds);
    tw.LocalMoveX(shelf->transform(), kSlideX, kSlideSeconds);
  }
}

Routine BookShelf::MoveShelfShow() {
  if (GameMaster* gm = GameMaster::instance()) gm->Shows_UIOFF(false);
  co_await Seconds(1);
  MoveShelf();
  if (SoundMaster* s = SoundMaster::instance()) s->SE_Slidein();
  co_await Seconds(kShowSeconds);
  // A capture during the show keeps the screen as the capture left it.
  if (GameMaster* gm = GameMaster::instance(); gm && !gm->fin) gm->Shows_UIOFF(true);
}

}  // namespace nocta

#include "game/player/CanvasMirror.h"

#include "engine/ui/Canvas.h"

namespace nocta {

void CanvasMirror::Describe(TypeBuilder<CanvasMirror>& t) {
  t.field("canvas", &CanvasMirror::canvas).field("follows", &CanvasMirror::follows);
}

void CanvasMirror::LateUpdate() {
  if (!canvas || !follows) return;
  bool on = follows->isEnabled();
  if (canvas->isEnabled() != on) canvas->SetEnabled(on);
}

}  // namespace nocta

#include "game/house/Poster.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/flow/SoundMaster.h"

namespace nocta {

void Poster::Describe(TypeBuilder<Poster>& t) {
  t.field("postercanvas", &Poster::postercanvas)
      .field("message", &Poster::message)
      .field("message2", &Poster::message2)
      .field("cancelBtn", &Poster::cancelBtn)
      .field("content", &Poster::content)
      .op("DispPosterCanvas", &Poster::DispPosterCanvas);
}

void Poster::Started() {
  if (message) message->SetText(story1);
  if (message2) message2->SetText(story2);
}

void Poster::DispPosterCanvas() {
  if (postercanvas) postercanvas->SetEnabled(!postercanvas->isEnabled());
  SoundMaster::Click();
  if (content) content->transform().SetLocalPosition({0, 0, 0});
}

}  // namespace nocta

#include "game/house/Flower.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/flow/SoundMaster.h"
#include "game/house/NumberShow.h"

namespace nocta {

void Flower::Describe(TypeBuilder<Flower>& t) {
  t.field("flowerset", &Flower::flowerset)
      .field("flowerComp", &Flower::flowerComp)
      .field("showCamera", &Flower::showCamera)
      .field("numberR", &Flower::numberR)
      .field("canvasG", &Flower::canvasG)
      .op("CollectFlowerDisp", &Flower::CollectFlowerDisp)
      .op("NumberShow_R", &Flower::NumberShow_R);
}

void Flower::CollectFlowerDisp() {
  if (SoundMaster* s = SoundMaster::instance()) s->SE_FBox();
  if (flowerset.size() > 2 && flowerset[2])
    if (Object* loose = flowerset[2]->parent()) loose->SetActive(false);
  if (flowerComp) flowerComp->SetActive(true);
  RetireSpot(*this);
  StartRoutine(NumberShow_R());
}

void Flower::SetCanvases(bool on) {
  for (size_t i = 0; i < 2 && i < canvasG.size(); ++i)
    if (canvasG[i]) canvasG[i]->SetEnabled(on);
}

Routine Flower::NumberShow_R() {
  SetCanvases(false);
  co_await Seconds(1);
  StartShowCamera(showCamera.get());
  if (numberR) numberR->SetActive(true);
  co_await Seconds(kShowZoomSeconds);
  EndShowCamera(showCamera.get());
  SetCanvases(true);
}

}  // namespace nocta

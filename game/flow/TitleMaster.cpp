#include "game/flow/TitleMaster.h"

#include "engine/core/Object.h"
#include "engine/core/TextTable.h"
#include "game/flow/SaveManager.h"
#include "game/flow/SoundMaster.h"

namespace nocta {

void TitleMaster::Describe(TypeBuilder<TitleMaster>& t) {
  t.field("achieveText", &TitleMaster::achieveText)
      .field("requestReviewWindow", &TitleMaster::requestReviewWindow)
      .field("requestReviewText", &TitleMaster::requestReviewText)
      .field("animator", &TitleMaster::animator)
      .op("RequestReview", &TitleMaster::RequestReview)
      .op("DispRequestReviewWindow", &TitleMaster::DispRequestReviewWindow);
}

void TitleMaster::Started() {
  SoundMaster* sound = SoundMaster::instance();
  // Music carried over from the stage or the ending keeps playing as it is.
  if (AudioSource* music = sound ? sound->BGM() : nullptr; music && !music->isPlaying()) {
    music->Play();
    music->volume = 1;
  }
  if (SaveManager::CREAR_FLAG) DispRequestReviewWindow(true);
  if (animator) animator->SetTrigger("isView");
}

void TitleMaster::RequestReview() { DispRequestReviewWindow(true); }

void TitleMaster::DispRequestReviewWindow(bool bo) {
  if (requestReviewText) {
    requestReviewText->SetText(
        requestReviewMassage[service<TextTable>().screenLanguage() == "ja" ? 0 : 1]);
  }
  if (requestReviewWindow) requestReviewWindow->SetActive(bo);
  SoundMaster::Click();
}

}  // namespace nocta

#include "game/flow/TitleMaster.h"

#include "engine/core/Object.h"
#include "engine/core/RunState.h"
#include "engine/core/TextTable.h"
#include "game/flow/SaveManager.h"
#include "game/flow/SoundMaster.h"

namespace nocta {

void TitleMaster::Describe(TypeBuilder<TitleMaster>& t) {
  t.field("achieveText", &TitleMaster::achieveText)
      .field("requestReviewWindow", &TitleMaster::requestReviewWindow)
      .field("requestReviewText", &TitleMaster::requestReviewText)
      .field("animator", &TitleMaster::animator)
      .field("continueButton", &TitleMaster::continueButton)
      .op("ContinueRun", &TitleMaster::ContinueRun)
      .op("DeclineRun", &TitleMaster::DeclineRun)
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
  if (continueButton) continueButton->SetActive(service<RunState>().resumeOffered);
}

void TitleMaster::ContinueRun() {
  RunState& rs = service<RunState>();
  if (!rs.resumeOffered) return;
  rs.resumeChoice = RunState::Resume::kContinue;
  SoundMaster::Click();
}

void TitleMaster::DeclineRun() {
  RunState& rs = service<RunState>();
  if (!rs.resumeOffered) return;
  rs.resumeChoice = RunState::Resume::kDecline;
  if (continueButton) continueButton->SetActive(false);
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

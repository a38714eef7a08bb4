#pragma once
// The title screen: makes sure the title music plays, sets the title figure
// going, and shows the review-request window, by itself when the previous
// run reached the ending and on demand otherwise. The window's store button
// goes through Shares, the one place that opens the store pages. An
// unfinished run found at start-up is offered here.
#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Text.h"

namespace nocta {

class TitleMaster : public Component {
  NOCTA_COMPONENT(TitleMaster)
 public:
  // For the title's review button.
  void RequestReview();
  // Shows (true) or hides the window with the message in the system
  // language, with the click sound; the window's close button passes false.
  void DispRequestReviewWindow(bool bo);
  // The answers to the offer of an unfinished run (shown by
  // `continueButton` while there is one): take it up, or start afresh,
  // which throws it away.
  void ContinueRun();
  void DeclineRun();

  void Started() override;

  std::vector<std::string> achieveText;
  Handle<Object> requestReviewWindow;
  Handle<Text> requestReviewText;
  // 0 Japanese, 1 every other language.
  const std::array<std::string, 2> requestReviewMassage{
      "遊んでいただきありがとうございます。\nよろしければご意見ご感想お聞かせください",
      "Please your review"};
  Handle<Animator> animator;
  Handle<Object> continueButton;
};

}  // namespace nocta

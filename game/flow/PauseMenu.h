#pragma once
// The pause overlay: Escape (or the play screen's pause button) stops the
// game and shows resume, the volume, brightness and look settings, the text
// language (Japanese or English: every text on screen switches at once) and
// the way back to the title, and a copy of the run's recording to keep. Coming back to the game
// after it lost focus shows it too. A changed setting is saved a second after the last change (a
// slider dragged is saved once), when the menu closes and when the game
// quits, so closing the window on the open menu keeps it. Its hint button asks the
// run's next step (StepHint) and shows it in a box over the settings; the
// box hides again when the menu opens. While the scene loader's
// curtain is down (a scene starting or loading) the game does not pause.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace nocta {

class StepHint;

class PauseMenu : public Component {
  NOCTA_COMPONENT(PauseMenu)
 public:
  void Open();
  void Resume();
  // Reads the sliders into the settings and applies them.
  void ApplySliders();
  void ToggleInvertY();
  void ToggleHeadphones();
  void ToggleCaptions();
  void ToggleLanguage();
  void BackToTitle();
  // Asks the app for a copy of the run's recording so far (the button is
  // shown while the run has one).
  void SaveRecording();
  // The hint button: a nudge first, the plain step when pressed again.
  void ShowHint();
  void HideHint();
  bool isOpen() const { return open_; }
  // Saves a change not saved yet (the game is quitting).
  void SaveChangedSettings();

  void Created() override;
  void Update() override;
  void Destroyed() override;

  Handle<Canvas> menu;
  Handle<Slider> masterVolume;
  Handle<Slider> musicVolume;
  Handle<Slider> effectsVolume;
  Handle<Slider> brightness;
  Handle<Slider> lookSensitivity;
  Handle<Text> invertYLabel;
  Handle<Text> headphonesLabel;
  Handle<Text> captionsLabel;
  Handle<Text> languageLabel;
  // The scene loader, for the way back to the title; its canvas is shown
  // while the loading curtain is down.
  Handle<Object> loadingScene;
  Handle<StepHint> hint;
  Handle<Object> hintBox;  // shown with the hint; holds hintText
  Handle<Text> hintText;
  Handle<Object> recordingButton;
  Handle<Text> recordingLabel;

 private:
  bool CurtainDown() const;
  void ShowSettings();
  void Apply();
  void Changed();
  void SaveSettings();
  bool open_ = false;
  bool unsaved_ = false;
  double changedAt_ = 0;  // real time of the last change
  bool filling_ = false;  // setting the sliders from the settings
};

}  // namespace nocta

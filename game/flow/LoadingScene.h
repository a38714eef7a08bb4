#pragma once
// The scene loader every scene carries. When its scene starts it lifts the
// loading curtain after a short pause; LoadNextScene drops the curtain at
// once, loads the named scene in the background and fills the progress bar
// until the new scene (with its own loader) replaces this one.
//
// The curtain and the bar sit on the Canvas of the loader's own object:
// `LoadingUi` is the full-screen curtain, its child 0 the curtain's text;
// `Slider` is the bar, with its background, fill and handle images.
#include <memory>
#include <string>

#include "engine/SceneManager.h"
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace nocta {

class LoadingScene : public Component {
  NOCTA_COMPONENT(LoadingScene)
 public:
  // Changes to the scene named `st`. A name the engine cannot load leaves
  // the player in the current scene with the curtain lifted again.
  void LoadNextScene(std::string st);
  // Ends every running tween at once (each completes), then removes all.
  void OnScreenTap();

  // Finds the five curtain graphics and starts the curtain lift.
  void Created() override;

  Handle<Image> LoadingUi;
  Handle<nocta::Slider> Slider;
  std::shared_ptr<SceneLoad> async;
  // The bar's value, 0 ... 1.
  float progressVal = 0;
  Handle<Image> fadeI1;
  Handle<Text> fadeT2;
  Handle<Image> fadeI3;
  Handle<Image> fadeI4;
  Handle<Image> fadeI5;

  // The engine's progress reads 0.95 or more only in the last moments of a
  // load, so the bar is full from there on.
  static constexpr float kFullAt = 0.95f;

 private:
  Routine CurtainLift();
  Routine Loading(std::string st);
  // Fades the five graphics to `alpha` over `seconds` of unscaled time.
  void FadeCurtain(float alpha, float seconds);
  // Sets their alpha now.
  void SetCurtainAlpha(float alpha);
  void ShowCanvas(bool on);
};

}  // namespace nocta

#include "game/flow/LoadingScene.h"

#include <algorithm>

#include "engine/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/flow/SoundMaster.h"

namespace nocta {

void LoadingScene::Describe(TypeBuilder<LoadingScene>& t) {
  t.field("LoadingUi", &LoadingScene::LoadingUi)
      .field("Slider", &LoadingScene::Slider)
      .field("progressVal", &LoadingScene::progressVal)
      .op("LoadNextScene", &LoadingScene::LoadNextScene)
      .op("OnScreenTap", &LoadingScene::OnScreenTap);
}

namespace {
template <class W>
W* WidgetAt(Object* o, std::initializer_list<int> path) {
  for (int i : path) o = o ? o->child(i) : nullptr;
  return o ? o->GetComponent<W>() : nullptr;
}
}  // namespace

void LoadingScene::Created() {
  fadeI1 = LoadingUi;
  Object* curtain = LoadingUi ? &LoadingUi->object() : nullptr;
  Object* bar = Slider ? &Slider->object() : nullptr;
  fadeT2 = WidgetAt<Text>(curtain, {0});
  fadeI3 = WidgetAt<Image>(bar, {0});
  fadeI4 = WidgetAt<Image>(bar, {1, 0});
  fadeI5 = WidgetAt<Image>(bar, {2, 0});
  StartRoutine(CurtainLift());
}

Routine LoadingScene::CurtainLift() {
  ShowCanvas(true);
  co_await Seconds(0.8);
  FadeCurtain(0, 0.2f);
  co_await Seconds(0.2);
  ShowCanvas(false);
}

void LoadingScene::OnScreenTap() { service<Tweens>().CompleteAll(); }

void LoadingScene::LoadNextScene(std::string st) {
  OnScreenTap();
  // A curtain lift still under way (a load asked for in the first second
  // of the scene) would raise the curtain in the middle of the load and
  // leave the old scene's buttons open to taps.
  StopAllRoutines();
  SetCurtainAlpha(1);
  ShowCanvas(true);
  SoundMaster::Click();
  // The old scene's objects, meshes and clips go when the new scene
  // replaces it; there is no collector to run first.
  StartRoutine(Loading(std::move(st)));
}

Routine LoadingScene::Loading(std::string st) {
  async = service<SceneManager>().LoadAsync(st);
  if (async->failed()) {
    // Nothing will replace this scene: give the player their screen back.
    Log::Error("LoadingScene: cannot load scene \"" + st + "\"; staying in \"" +
               service<SceneManager>().activeSceneName() + "\"");
    FadeCurtain(0, 0.2f);
    co_await Seconds(0.2);
    ShowCanvas(false);
    co_return;
  }
  while (!async->isDone()) {
    progressVal = std::clamp(async->progress() / kFullAt, 0.0f, 1.0f);
    if (Slider) Slider->SetValue(progressVal);
    co_await NextFrame();
  }
}

void LoadingScene::FadeCurtain(float alpha, float seconds) {
  Tweens& tw = service<Tweens>();
  for (Image* i : {fadeI1.get(), fadeI3.get(), fadeI4.get(), fadeI5.get()})
    if (i) tw.FadeAlpha(*i, alpha, seconds);
  if (Text* t = fadeT2.get()) tw.FadeAlpha(*t, alpha, seconds);
}

void LoadingScene::SetCurtainAlpha(float alpha) {
  for (Image* i : {fadeI1.get(), fadeI3.get(), fadeI4.get(), fadeI5.get()})
    if (i) i->color.a = alpha;
  if (Text* t = fadeT2.get()) t->color.a = alpha;
}

void LoadingScene::ShowCanvas(bool on) {
  if (auto* canvas = object().GetComponent<Canvas>()) canvas->SetEnabled(on);
}

}  // namespace nocta

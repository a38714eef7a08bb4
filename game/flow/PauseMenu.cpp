#include "game/flow/PauseMenu.h"

#include "engine/audio/Audio.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RunState.h"
#include "engine/core/Settings.h"
#include "engine/core/TextTable.h"
#include "engine/core/Time.h"
#include "game/flow/LoadingScene.h"
#include "game/flow/SoundMaster.h"
#include "game/flow/StepHint.h"

namespace nocta {

void PauseMenu::Describe(TypeBuilder<PauseMenu>& t) {
  t.field("menu", &PauseMenu::menu)
      .field("masterVolume", &PauseMenu::masterVolume)
      .field("musicVolume", &PauseMenu::musicVolume)
      .field("effectsVolume", &PauseMenu::effectsVolume)
      .field("brightness", &PauseMenu::brightness)
      .field("lookSensitivity", &PauseMenu::lookSensitivity)
      .field("invertYLabel", &PauseMenu::invertYLabel)
      .field("headphonesLabel", &PauseMenu::headphonesLabel)
      .field("captionsLabel", &PauseMenu::captionsLabel)
      .field("languageLabel", &PauseMenu::languageLabel)
      .field("loadingScene", &PauseMenu::loadingScene)
      .field("hint", &PauseMenu::hint)
      .field("hintBox", &PauseMenu::hintBox)
      .field("hintText", &PauseMenu::hintText)
      .field("recordingButton", &PauseMenu::recordingButton)
      .field("recordingLabel", &PauseMenu::recordingLabel)
      .op("Open", &PauseMenu::Open)
      .op("Resume", &PauseMenu::Resume)
      .op("ApplySliders", &PauseMenu::ApplySliders)
      .op("ToggleInvertY", &PauseMenu::ToggleInvertY)
      .op("ToggleHeadphones", &PauseMenu::ToggleHeadphones)
      .op("ToggleCaptions", &PauseMenu::ToggleCaptions)
      .op("ToggleLanguage", &PauseMenu::ToggleLanguage)
      .op("BackToTitle", &PauseMenu::BackToTitle)
      .op("SaveRecording", &PauseMenu::SaveRecording)
      .op("ShowHint", &PauseMenu::ShowHint)
      .op("HideHint", &PauseMenu::HideHint);
}

namespace {
// Slider positions 0..1 to the settings' ranges and back.
constexpr float kBrightLo = 0.5f, kBrightHi = 1.5f, kLookLo = 0.2f, kLookHi = 3.0f;
float Between(float lo, float hi, float t) { return lo + (hi - lo) * t; }
float Where(float lo, float hi, float v) { return (v - lo) / (hi - lo); }
}  // namespace

void PauseMenu::Created() {
  SetRunsWhilePaused(true);
  if (menu) menu->SetEnabled(false);
}

namespace {
// Long enough that a slider dragged is saved once, short enough that a
// window closed on the menu loses nothing.
constexpr double kSaveDelay = 1.0;
}  // namespace

void PauseMenu::Update() {
  if (unsaved_ && service<Time>().realTime - changedAt_ >= kSaveDelay - 1e-9) SaveSettings();
  if (service<Input>().KeyDown("escape")) {
    open_ ? Resume() : Open();
  } else if (service<RunState>().paused && !open_) {
    // Paused from outside: the window lost focus. Behind the curtain the
    // menu would not show, and the curtain's lift would stand still.
    if (CurtainDown())
      service<RunState>().paused = false;
    else
      Open();
  }
}

bool PauseMenu::CurtainDown() const {
  Canvas* curtain = loadingScene ? loadingScene->GetComponent<Canvas>() : nullptr;
  return curtain && curtain->isEnabled();
}

void PauseMenu::Open() {
  // The loading curtain covers the menu: a pause under it looks hung.
  if (open_ || CurtainDown()) return;
  open_ = true;
  service<RunState>().paused = true;
  service<Input>().pointerCaptured = false;
  if (menu) menu->SetEnabled(true);
  if (hintBox) hintBox->SetActive(false);
  if (recordingButton) recordingButton->SetActive(service<RunState>().recording);
  if (recordingLabel) recordingLabel->SetText("記録を保存");
  ShowSettings();
  SoundMaster::Click();
}

void PauseMenu::Resume() {
  if (!open_) return;
  open_ = false;
  if (menu) menu->SetEnabled(false);
  service<RunState>().paused = false;
  SaveSettings();
  SoundMaster::Click();
}

void PauseMenu::Destroyed() { SaveChangedSettings(); }

void PauseMenu::SaveChangedSettings() {
  if (unsaved_) SaveSettings();
}

void PauseMenu::Changed() {
  unsaved_ = true;
  changedAt_ = service<Time>().realTime;
}

void PauseMenu::SaveSettings() {
  unsaved_ = false;
  const DataFolder& data = service<DataFolder>();
  if (data.empty()) return;
  // A failed save says why itself and keeps the file that was there.
  if (service<Settings>().Save(data.path() + "/settings.json")) data.Written();
}

void PauseMenu::ShowSettings() {
  const Settings& s = service<Settings>();
  filling_ = true;
  if (masterVolume) masterVolume->SetValue(s.masterVolume);
  if (musicVolume) musicVolume->SetValue(s.musicVolume);
  if (effectsVolume) effectsVolume->SetValue(s.effectsVolume);
  if (brightness) brightness->SetValue(Where(kBrightLo, kBrightHi, s.brightness));
  if (lookSensitivity) lookSensitivity->SetValue(Where(kLookLo, kLookHi, s.lookSensitivity));
  filling_ = false;
  if (invertYLabel) invertYLabel->SetText(s.invertY ? "上下反転: オン" : "上下反転: オフ");
  if (headphonesLabel)
    headphonesLabel->SetText(s.headphones ? "ヘッドホン: オン" : "ヘッドホン: オフ");
  if (captionsLabel) captionsLabel->SetText(s.captions ? "字幕: オン" : "字幕: オフ");
  if (languageLabel)
    languageLabel->SetText(service<TextTable>().language() == "en" ? "言語: 英語" : "言語: 日本語");
}

void PauseMenu::ApplySliders() {
  if (filling_) return;
  Settings& s = service<Settings>();
  if (masterVolume) s.masterVolume = masterVolume->value();
  if (musicVolume) s.musicVolume = musicVolume->value();
  if (effectsVolume) s.effectsVolume = effectsVolume->value();
  if (brightness) s.brightness = Between(kBrightLo, kBrightHi, brightness->value());
  if (lookSensitivity) s.lookSensitivity = Between(kLookLo, kLookHi, lookSensitivity->value());
  s.Clamp();
  Apply();
  Changed();
}

void PauseMenu::ToggleInvertY() {
  service<Settings>().invertY = !service<Settings>().invertY;
  Changed();
  ShowSettings();
  SoundMaster::Click();
}

void PauseMenu::ToggleHeadphones() {
  service<Settings>().headphones = !service<Settings>().headphones;
  Changed();
  Apply();
  ShowSettings();
  SoundMaster::Click();
}

void PauseMenu::ToggleCaptions() {
  service<Settings>().captions = !service<Settings>().captions;
  Changed();
  ShowSettings();
  SoundMaster::Click();
}

// Chosen once, the language stays chosen: from then on it also decides the
// screens that otherwise follow the system's language.
void PauseMenu::ToggleLanguage() {
  service<Settings>().textLanguage = service<TextTable>().language() == "en" ? "ja" : "en";
  Changed();
  ShowSettings();
  SoundMaster::Click();
}

void PauseMenu::Apply() {
  const Settings& s = service<Settings>();
  Audio& audio = service<Audio>();
  audio.SetMasterVolume(s.masterVolume);
  audio.SetGroupVolume(AudioGroup::kMusic, s.musicVolume);
  audio.SetGroupVolume(AudioGroup::kEffects, s.effectsVolume);
  audio.SetHeadphones(s.headphones);
}

void PauseMenu::BackToTitle() {
  Resume();
  if (auto* loader = loadingScene ? loadingScene->GetComponent<LoadingScene>() : nullptr)
    loader->LoadNextScene("Title");
}

void PauseMenu::SaveRecording() {
  RunState& rs = service<RunState>();
  if (!open_ || !rs.recording) return;
  rs.recordingCopyAsked = true;
  if (recordingLabel) recordingLabel->SetText("保存しました");
  SoundMaster::Click();
}

void PauseMenu::ShowHint() {
  if (!hint) return;
  std::string text = hint->Ask();
  if (hint->level() == 1) text += "\n\n<color=#9a8f80>もう一度押すと、はっきり教えます</color>";
  if (hintText) hintText->SetText(std::move(text));
  if (hintBox) hintBox->SetActive(true);
  SoundMaster::Click();
}

void PauseMenu::HideHint() {
  if (hintBox) hintBox->SetActive(false);
  SoundMaster::Click();
}

}  // namespace nocta

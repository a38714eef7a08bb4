#include "game/player/ActionKeys.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/TextTable.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/flow/GameMaster.h"
#include "game/flow/Liine.h"
#include "game/player/PlayerManager.h"

namespace nocta {

namespace {
// The focus actions in the order E prefers them: take, knock, open/close,
// safe, poster, shelf, rabbit, honey, flower box, and use last (it shows
// beside most of the others, which have F for it).
constexpr int kPrimaryOrder[] = {4, 3, 6, 9, 12, 7, 8, 10, 11, 5};
constexpr int kUse = 5, kDrop = 2, kCrouch = 0, kStand = 1;
constexpr const char* kKeyboardKeys[] = {"w", "a", "s", "d", "up", "down", "left",       "right",
                                         "e", "f", "q", "c", "h",  "tab",  "mouse right"};
constexpr const char* kPadButtons[] = {"pad a", "pad b", "pad x", "pad y", "pad back"};
constexpr const char* kPadAxes[] = {"pad leftx", "pad lefty", "pad rightx", "pad righty"};
constexpr float kPadDeadZone = 0.3f;

bool Shown(Object* o) {
  if (!o || !o->activeInHierarchy()) return false;
  Canvas* c = UiLayout::CanvasOf(*o);
  return c && c->isActiveAndEnabled();
}
Text* LabelOf(Object* button) {
  Object* l = button ? button->Find("Label") : nullptr;
  return l ? l->GetComponent<Text>() : nullptr;
}
}  // namespace

void ActionKeys::Describe(TypeBuilder<ActionKeys>& t) {
  t.field("player", &ActionKeys::player)
      .field("hintButton", &ActionKeys::hintButton)
      .field("controls", &ActionKeys::controls)
      .field("keyboardControls", &ActionKeys::keyboardControls)
      .field("padControls", &ActionKeys::padControls);
}

void ActionKeys::Enabled() { object().world().services().Provide<ActionKeys>(this); }

void ActionKeys::Disabled() {
  Services& s = object().world().services();
  if (s.Find<ActionKeys>() == this) s.Provide<ActionKeys>(nullptr);
}

bool ActionKeys::TouchInUse(const Component& asking) {
  const ActionKeys* keys = ServicesOf(asking).Find<ActionKeys>();
  return !keys || keys->device() == Device::kTouch;
}

void ActionKeys::Started() {
  labels_.clear();
  std::vector<Handle<Object>> buttons = player ? player->btnG : std::vector<Handle<Object>>{};
  buttons.push_back(hintButton);
  for (auto& b : buttons) {
    Text* t = LabelOf(b.get());
    labels_.push_back({b, t ? t->text() : std::string(), {}, {}});
  }
  if (Text* t = controls.get()) touchControls_ = t->text();
  shownControls_ = Device::kTouch;
}

int ActionKeys::primarySlot() const {
  if (!player) return -1;
  const auto& g = player->btnG;
  for (int s : kPrimaryOrder)
    if (s < static_cast<int>(g.size()) && Shown(g[s].get())) return s;
  return -1;
}

void ActionKeys::Update() {
  DetectDevice();
  GameMaster* gm = GameMaster::instance();
  // The intro chat takes E and pad A while it is up.
  if (!(gm && gm->fin) && !Liine::Showing(*this)) PressKeys();
  RefreshLabels(primarySlot());
  RefreshControls();
}

void ActionKeys::DetectDevice() {
  const Input& in = service<Input>();
  for (auto& p : in.pointers())
    if (p.id != 0 && p.down) device_ = Device::kTouch;
  for (const char* k : kKeyboardKeys)
    if (in.KeyDown(k)) device_ = Device::kKeyboard;
  for (const char* k : kPadButtons)
    if (in.KeyDown(k)) device_ = Device::kPad;
  for (const char* a : kPadAxes)
    if (std::fabs(in.axes().Get(a)) > kPadDeadZone) device_ = Device::kPad;
}

bool ActionKeys::Press(Object* button) {
  if (!Shown(button)) return false;
  Button* b = button->GetComponent<Button>();
  if (!b) return false;
  b->Press();
  return true;
}

void ActionKeys::PressKeys() {
  if (!player) return;
  const Input& in = service<Input>();
  auto down = [&](const char* key, const char* pad) { return in.KeyDown(key) || in.KeyDown(pad); };
  auto slot = [&](int s) {
    // -1 (no primary action shown) names no slot.
    return s >= 0 && s < static_cast<int>(player->btnG.size()) ? player->btnG[s].get() : nullptr;
  };
  // One press per key: the buttons' calls may show or hide other buttons.
  if (down("e", "pad a")) Press(slot(primarySlot()));
  if (down("f", "pad x")) Press(slot(kUse));
  if (down("q", "pad b")) Press(slot(kDrop));
  if (down("c", "pad y") && !Press(slot(kCrouch))) Press(slot(kStand));
  if (down("h", "pad back")) Press(hintButton.get());
}

const char* ActionKeys::KeyFor(int slot, int primary) const {
  const bool pad = device_ == Device::kPad;
  if (slot == primary) return pad ? " (A)" : " [E]";
  if (slot == kUse) return pad ? " (X)" : " [F]";
  if (slot == kDrop) return pad ? " (B)" : " [Q]";
  if (slot == kCrouch || slot == kStand) return pad ? " (Y)" : " [C]";
  if (slot == static_cast<int>(labels_.size()) - 1) return pad ? " (Back)" : " [H]";
  return "";
}

// The label is put together in the text language, since a label with its
// key has no English version as a whole.
void ActionKeys::RefreshLabels(int primary) {
  const TextTable& texts = service<TextTable>();
  const std::string& language = texts.language();
  for (size_t i = 0; i < labels_.size(); ++i) {
    Label& l = labels_[i];
    const char* key = device_ == Device::kTouch ? "" : KeyFor(static_cast<int>(i), primary);
    // Rewritten only when it changes.
    if (l.shownKey == key && l.shownLanguage == language) continue;
    if (Text* t = LabelOf(l.button.get())) t->SetText(texts.Shown(l.base) + key);
    l.shownKey = key;
    l.shownLanguage = language;
  }
}

}  // namespace nocta

namespace nocta {

void ActionKeys::RefreshControls() {
  Text* t = controls.get();
  if (!t) return;
  if (shownControls_ == device_) return;
  const std::string& chosen = device_ == Device::kKeyboard && !keyboardControls.empty()
                                  ? keyboardControls
                              : device_ == Device::kPad && !padControls.empty() ? padControls
                                                                                : touchControls_;
  // Japanese, as every text is set: the text shows itself in the language.
  t->SetText(chosen);
  shownControls_ = device_;
}

}  // namespace nocta

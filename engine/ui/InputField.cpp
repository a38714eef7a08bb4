#include "engine/ui/InputField.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace nocta {

namespace {
// The caret shown after the text while the field has the focus.
constexpr const char* kCaret = "|";
}  // namespace

void InputField::Describe(TypeBuilder<InputField>& t) {
  t.field("text", &InputField::text_)
      .field("characterLimit", &InputField::characterLimit)
      .field("digitsOnly", &InputField::digitsOnly)
      .field("onEndEdit", &InputField::onEndEdit)
      .field("textComponent", &InputField::textComponent)
      .op("SetText", &InputField::SetText)
      .op("Focus", &InputField::Focus);
}

void InputField::Created() { Show(); }

void InputField::Disabled() {
  pointer_ = -1;
  service<UiSystem>().Unfocus(*this);
}

void InputField::PointerDown(const PointerEvent& e) {
  if (pointer_ < 0) pointer_ = e.pointerId;
}

void InputField::PointerUp(const PointerEvent& e) {
  if (e.pointerId != pointer_) return;
  pointer_ = -1;
  // Released off the field: the tap is cancelled, as with a button.
  if (service<UiSystem>().ScreenRect(object()).Contains(e.position)) Focus();
}

void InputField::Focus() {
  if (isActiveAndEnabled()) service<UiSystem>().Focus(*this);
}

bool InputField::isFocused() const { return service<UiSystem>().focusedField() == this; }

void InputField::SetText(const std::string& t) {
  std::string out;
  int count = 0;
  for (size_t i = 0; i < t.size();) {
    unsigned char c = static_cast<unsigned char>(t[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + len > t.size()) break;  // cut UTF-8 sequence: drop it
    bool keep = !digitsOnly || (len == 1 && c >= '0' && c <= '9');
    if (keep) {
      if (characterLimit > 0 && count >= characterLimit) break;
      out.append(t, i, len);
      ++count;
    }
    i += len;
  }
  text_ = std::move(out);
  Show();
}

namespace {
// Keys that type or edit text; while a field has the focus they are its
// own and act as no game key (Return is also a screenshot key, E an action
// key, WASD walk).
bool EditsText(const std::string& key) {
  return key.size() == 1 || key == "space" || key == "backspace" || key == "return" ||
         key.starts_with("keypad ");
}
}  // namespace

void InputField::TakeInput(Input& in) {
  bool ended = in.KeyDown("return") || in.KeyDown("keypad enter");
  bool erase = in.KeyDown("backspace");
  for (const std::string& key : in.keysDown())
    if (EditsText(key)) in.TakeKey(key);
  bool changed = false;
  const std::string& typed = in.typedText();
  if (!typed.empty()) {
    std::string t = text_;
    // One line: control characters (a pasted line break, a tab) go.
    for (char c : typed)
      if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) t += c;
    SetText(t);
    changed = true;
  } else if (erase && in.composition().empty() && !text_.empty()) {
    // The input method handles backspace itself while it composes.
    size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xc0) == 0x80) --end;
    text_.erase(end);
    changed = true;
  }
  if (composition_ != in.composition()) {
    composition_ = in.composition();
    changed = true;
  }
  if (changed) Show();
  if (ended) service<UiSystem>().EndEdit();
}

void InputField::FocusChanged() {
  if (!isFocused()) composition_.clear();
  Show();
}

void InputField::EditEnded() {
  // Copy: a call may destroy this field.
  auto calls = onEndEdit;
  for (auto& b : calls) b.Invoke();
}

void InputField::Show() {
  Text* shown = textComponent.get();
  if (!shown) shown = object().GetComponentInChildren<Text>(true);
  if (!shown) return;
  if (isFocused())
    shown->SetText(text_ + composition_ + kCaret);
  else
    shown->SetText(text_);
}

}  // namespace nocta

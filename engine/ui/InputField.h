#pragma once
// A one-line text input. The text shown is kept here; `characterLimit`
// (0: none) counts characters, not bytes, and `digitsOnly` drops anything
// that is not 0-9.
//
// A tap on the field (released on it) gives it the text focus: the
// platform then opens the on-screen keyboard or input method, typed text
// is appended, backspace deletes the last character, and the text being
// composed shows after the text. Return, a press anywhere else or another
// field taking the focus ends the edit and runs `onEndEdit`. While the field
// has the focus, the keys that type or edit text are its own: no other
// component sees them go down or held. The field
// shows its text in `textComponent`, or when that is unset in the first
// Text on its object or below it.
#include <string>
#include <vector>

#include "engine/core/Call.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/PointerHandler.h"

namespace nocta {

class Text;

class InputField : public Component, public PointerHandler {
  NOCTA_COMPONENT(InputField)
 public:
  void Created() override;
  // Loses the focus, without the end-of-edit calls.
  void Disabled() override;
  void PointerDown(const PointerEvent& e) override;
  void PointerUp(const PointerEvent& e) override;

  const std::string& text() const { return text_; }
  // Applies the limits, as typing would.
  void SetText(const std::string& t);
  // Takes the text focus, if active and enabled.
  void Focus();
  bool isFocused() const;
  // Text the input method is composing (shown, not yet part of text()).
  const std::string& composition() const { return composition_; }

  int characterLimit = 0;
  bool digitsOnly = false;
  std::vector<Binding> onEndEdit;
  Handle<Text> textComponent;

  // Called by the UiSystem: this frame's typed text and keys while focused,
  // the focus coming or going, and the end of an edit.
  // The keys that type or edit text are taken (Input::TakeKey), so they
  // act as no game key while the field has the focus.
  void TakeInput(Input& in);
  void FocusChanged();
  void EditEnded();

 private:
  void Show();

  std::string text_;
  std::string composition_;
  int pointer_ = -1;  // the pointer pressing the field, or -1
};

}  // namespace nocta

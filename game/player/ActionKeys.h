#pragma once
// Keyboard and controller reach the play screen's action buttons: a key
// presses the button as a touch would (same calls, same click), and only
// while the button is shown. E (pad A) presses the action the focus shows,
// F (pad X) uses the carried item, Q (pad B) drops it, C (pad Y) crouches
// or stands up, H (pad Back) toggles the hint. While a keyboard or a pad
// is in use the buttons' labels carry their key; a touch takes it off.
// The controls banner names the controls of the device in use: its own
// text for touch, the given ones for a keyboard and a pad.
// Until a first key or touch says otherwise, touch is taken to be in use.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Object;
class PlayerManager;
class Text;

class ActionKeys : public Component {
  NOCTA_COMPONENT(ActionKeys)
 public:
  enum class Device { kTouch, kKeyboard, kPad };

  void Started() override;
  void Update() override;
  // The play screen's device detection, kept where the touch-only widgets
  // (the movement stick) find it.
  void Enabled() override;
  void Disabled() override;

  Device device() const { return device_; }
  // Whether the stage's player is on touch now (true without a play screen).
  static bool TouchInUse(const Component& asking);
  // The slot that E presses now (the first shown of the focus actions), or
  // -1 when none is shown.
  int primarySlot() const;

  Handle<PlayerManager> player;
  Handle<Object> hintButton;
  Handle<Text> controls;
  std::string keyboardControls;
  std::string padControls;

 private:
  struct Label {
    Handle<Object> button;
    std::string base;      // the label's own text
    std::string shownKey;  // the key suffix on it now
    std::string shownLanguage;
  };
  void DetectDevice();
  void PressKeys();
  void RefreshLabels(int primary);
  void RefreshControls();
  static bool Press(Object* button);
  const char* KeyFor(int slot, int primary) const;

  Device device_ = Device::kTouch;
  std::vector<Label> labels_;  // slots 0 ... 12, then the hint button
  std::string touchControls_;
  Device shownControls_ = Device::kTouch;
};

}  // namespace nocta

#pragma once
// The safe's code panel. The right code (the run's secret number, as the
// three characters the house shows) solves gimmick 98, which opens the safe
// and shows the key. A wrong one rattles the safe, clears the field and sets
// off the security buzzer: the hunter is sent walking to the safe and the
// phone announces it. There is no lock-out; every wrong code repeats it all.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Canvas;
class InputField;
class Text;

class SafeBox : public Component {
  NOCTA_COMPONENT(SafeBox)
 public:
  static constexpr float kRattlePitch = 1.0f;

  // Shows the panel if hidden, hides it if shown; clicks.
  void DispSafeBoxCanvas();
  // Checks the typed code (the panel's confirm button).
  void CheckSafeBoxNum();

  Handle<Canvas> safeBoxCanvas;
  Handle<InputField> inputfieald;
  Handle<Text> number;  // held for the scene

 private:
  void Punish();
};

}  // namespace nocta

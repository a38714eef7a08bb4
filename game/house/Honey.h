#pragma once
// The crying companion found in the bedroom: its panel says it trembles and
// cries, or, while the player carries the front door's key, that it wants
// to go along; then a scripted walk takes over the player, uses the key on
// the front door and walks out into the exit zone.
//
// The panel lives on the scene's interface (the house's template cannot
// name the scene's canvases); the play screen's companion button reaches
// it by path.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace nocta {

class Honey : public Component {
  NOCTA_COMPONENT(Honey)
 public:
  // The front door's key and gimmick.
  static constexpr int kLockedDoor = 99;
  // Seconds per typed character.
  static constexpr float kTypeSpeed = 0.1f;

  // The companion's button and the panel's close control: opens or closes
  // the panel with its line typed afresh, and with the key carried, starts
  // the walk as the panel opens (once: a walk under way is not doubled).
  void DispHoneyCanvas();
  // Types line i of `coment`.
  void HoneyMessage(int i);
  // Ends every running tween, then empties the line.
  void MojiClear();
  // Ends every running tween at once.
  void OnScreenTap();

  bool walking() const { return walking_; }

  Handle<Canvas> honeycanvas;
  Handle<Text> message;
  Handle<Canvas> maincanvas;
  Handle<Canvas> mobileScanvas;
  const std::array<std::string, 2> coment{"震えて泣いている", "いっしょに行こう"};
  Vec3 Dpos;

 private:
  // The scripted walk from the hall through the front door into the exit
  // zone; the controls stay off after it. A capture ends it where it is.
  Routine ShowEnd3();

  bool walking_ = false;
};

}  // namespace nocta

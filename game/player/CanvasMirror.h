#pragma once
// Keeps a canvas of the player's own (the play screen with the action
// buttons) switched on and off with a canvas of the scene (the controls),
// so the game master's capture and resume hide and show it with the rest
// of the play interface without knowing the player's insides.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class Canvas;

class CanvasMirror : public Component {
  NOCTA_COMPONENT(CanvasMirror)
 public:
  Handle<Canvas> canvas;   // the one that follows
  Handle<Canvas> follows;  // the one it follows
  void LateUpdate() override;
};

}  // namespace nocta

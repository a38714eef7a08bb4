#pragma once
// A user-interface element that shows what a camera sees: the camera draws
// into a texture of `resolution` pixels instead of the screen, and the
// element shows that texture in its rectangle (the game-over screen's
// turning model, drawn by its own camera on its own layer).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Camera.h"

namespace nocta {

class CameraView : public Component {
  NOCTA_COMPONENT(CameraView)
 public:
  void Created() override;

  Handle<Camera> camera;
  Vec2 resolution{512, 512};
  Color tint{1, 1, 1, 1};
};

}  // namespace nocta

#pragma once
// Where the game is heard from: positional sources are placed and turned
// relative to the listener's object (the player's camera). The listener
// enabled last is the one heard; with none, positional sources are heard
// from the world's origin, looking along +z.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class AudioListener : public Component {
  NOCTA_COMPONENT(AudioListener)
 public:
  void Enabled() override;
  void Disabled() override;
};

}  // namespace nocta

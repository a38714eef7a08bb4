#pragma once
// The exit zone just outside the front door: the player walking into it
// ends the run, and the ending scene is asked for once.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "game/flow/LoadingScene.h"

namespace nocta {

class Congrats : public Component {
  NOCTA_COMPONENT(Congrats)
 public:
  // The player's body inside the zone loads the ending; other bodies, and
  // every contact after the first, do nothing.
  void TriggerStay(Collider& other) override;

  Handle<LoadingScene> loadingScene;
  // The ending has been asked for.
  bool trigger = false;
};

}  // namespace nocta

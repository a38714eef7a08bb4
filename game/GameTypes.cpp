#include "game/GameTypes.h"

#include "engine/core/Content.h"

namespace nocta {

void RegisterGameTypes() {
  Content::DefineLayer(8, "Wall");
  Content::DefineLayer(9, "Floor");
  Content::DefineLayer(10, "PlayerGard");
  Content::DefineLayer(12, "Enemy");
  Content::DefineLayer(17, "Door");
  Content::DefineLayer(20, "GameOverModel");
}

}  // namespace nocta

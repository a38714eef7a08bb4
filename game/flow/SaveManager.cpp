#include "game/flow/SaveManager.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace nocta {

void SaveManager::Describe(TypeBuilder<SaveManager>& t) {
  t.statics("CONTINUE_COUNT", &SaveManager::CONTINUE_COUNT).statics("CREAR_FLAG", &SaveManager::CREAR_FLAG);
}

void SaveManager::Created() {
  World& world = Engine::Get().world();
  if (instance_) {
    world.DestroyImmediate(&object());
  } else {
    instance_ = this;
    world.MarkPersistent(&object());
  }
  // Both copies apply the switches; they stay as the first one left them.
  Engine::Get().SetQuitOnBackKey(true);
  Log::SetEnabled(false);
}

}  // namespace nocta

#include "game/flow/SaveManager.h"

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/World.h"

namespace nocta {

void SaveManager::Describe(TypeBuilder<SaveManager>& t) {
  t.statics("CONTINUE_COUNT", &SaveManager::CONTINUE_COUNT)
      .statics("CREAR_FLAG", &SaveManager::CREAR_FLAG);
}

void SaveManager::Created() {
  World& world = object().world();
  if (instance_) {
    world.DestroyImmediate(&object());
  } else {
    instance_ = this;
    world.MarkPersistent(&object());
  }
  // Both copies apply the switches; they stay as the first one left them.
  service<RunState>().quitOnBackKey = true;
  Log::SetEnabled(false);
}

}  // namespace nocta

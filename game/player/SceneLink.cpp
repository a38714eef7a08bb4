#include "game/player/SceneLink.h"

#include "engine/core/Call.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace nocta {

void SceneLink::Describe(TypeBuilder<SceneLink>& t) {
  t.field("targetPath", &SceneLink::targetPath)
      .field("operation", &SceneLink::operation)
      .op("Invoke", &SceneLink::Invoke);
}

void SceneLink::Invoke() {
  if (targetPath.empty()) return;
  World& world = object().world();
  Object* target = world.Find(targetPath);
  OperationTarget op = target ? FindOperation(*target, operation) : OperationTarget{};
  if (!op.component) {
    Log::Error("SceneLink " + object().Path() + ": no " + operation + " at " + targetPath);
    return;
  }
  WorldResolver r(world, object().Path() + ": " + operation);
  try {
    CallOperation(op, {}, r);
  } catch (const ContentError& e) {
    Log::Error(e.what());
  }
}

}  // namespace nocta

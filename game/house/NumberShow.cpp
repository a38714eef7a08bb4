#include "game/house/NumberShow.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/player/PlayerManager.h"

namespace nocta {

void RetireSpot(Component& spot) {
  spot.object().SetTag("GimicFin");
  if (PlayerManager* pm = PlayerManager::instance()) {
    pm->DispFBoxBtn(false);
    pm->_DispFnameG(false);
  }
}

void StartShowCamera(Camera* camera) {
  if (!camera) return;
  camera->object().SetActive(true);
  Handle<Camera> c = camera;
  camera->service<Tweens>()
      .Float([c] { return c ? c->fieldOfView : kShowFov; },
             [c](float v) {
               if (c) c->fieldOfView = v;
             },
             kShowFov, kShowZoomSeconds)
      .SetTarget(*camera);
}

void EndShowCamera(Camera* camera) {
  if (camera) camera->object().SetActive(false);
}

}  // namespace nocta

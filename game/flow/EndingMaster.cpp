#include "game/flow/EndingMaster.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/enemy/PushesController.h"
#include "game/flow/SaveManager.h"
#include "game/flow/SoundMaster.h"

namespace nocta {

void EndingMaster::Describe(TypeBuilder<EndingMaster>& t) {
  t.field("aimCamera", &EndingMaster::aimCamera)
      .field("endCanvas", &EndingMaster::endCanvas)
      .field("endNoText", &EndingMaster::endNoText)
      .field("achieveText", &EndingMaster::achieveText)
      .field("continueCountText", &EndingMaster::continueCountText)
      .field("perfectG", &EndingMaster::perfectG)
      .field("honeyanim", &EndingMaster::honeyanim)
      .field("zombieanim", &EndingMaster::zombieanim)
      .op("RollCamera", &EndingMaster::RollCamera)
      .op("DispEndCanvas", &EndingMaster::DispEndCanvas)
      .op("SetAnimation", &EndingMaster::SetAnimation)
      .op("DispBtn", &EndingMaster::DispBtn);
}

void EndingMaster::Started() {
  SetObj();
  CallLater("RollCamera", 1);
  SoundMaster* sound = SoundMaster::instance();
  // Music carried over from the stage plays on as it is.
  if (AudioSource* music = sound ? sound->BGM() : nullptr; music && !music->isPlaying()) {
    music->Play();
    music->volume = 1;
  }
}

void EndingMaster::Trigger(const Handle<Animator>& a, const char* name) {
  if (a) a->SetTrigger(name);
}

void EndingMaster::SetObj() {
  StartRoutine(SetAnimation());
  SaveManager::CREAR_FLAG = true;
  if (achieveText) achieveText->SetText("脱出 成功!");
  if (continueCountText) continueCountText->SetText(std::to_string(SaveManager::CONTINUE_COUNT));
  if (perfectG && SaveManager::CONTINUE_COUNT == 0) perfectG->SetActive(true);
}

Routine EndingMaster::SetAnimation() {
  Trigger(honeyanim, "isIdle");
  for (auto& z : zombieanim) Trigger(z, "isDead");
  co_await Seconds(7);
  if (honeyanim) {
    Trigger(honeyanim, "isWalk");
    Transform& honey = honeyanim->transform();
    Tweens& tw = service<Tweens>();
    Handle<Animator> anim = honeyanim;
    tw.NewSequence()
        .Append(tw.LocalMoveZ(honey, -1, 3))
        .Append(tw.LocalMoveX(honey, 1, 1.5f))
        .Join(tw.LocalRotate(honey, {0, 90, 0}, 0.2f))
        .OnComplete([anim] {
          if (anim) anim->SetTrigger("isIdle");
        });
  }
  co_await Seconds(3);
  if (PushesController* phone = PushesController::instance()) phone->GogaiMassage(2);
  StartRoutine(DispBtn());
}

Routine EndingMaster::DispBtn() {
  co_await Seconds(1);
  if (Object* buttons = endCanvas ? endCanvas->object().child(1) : nullptr)
    buttons->SetActive(true);
}

void EndingMaster::RollCamera() {
  if (!aimCamera) return;
  Tweens& tw = service<Tweens>();
  Sequence& seq = tw.NewSequence();
  seq.Append(tw.LocalRotate(aimCamera->transform(), {0, 180, 0}, 5).SetEase(Ease::InOutCubic));
  Object* holder = aimCamera->child(0);
  if (Camera* cam = holder ? holder->GetComponent<Camera>() : nullptr) {
    Handle<Camera> c(cam);
    seq.Join(tw.Float([c] { return c ? c->fieldOfView : 0.0f; },
                      [c](float v) {
                        if (c) c->fieldOfView = v;
                      },
                      40, 5)
                 .SetTarget(*cam));
  }
  Handle<EndingMaster> self(this);
  seq.OnComplete([self] {
    if (self) self->CallLater("DispEndCanvas", 1.6);
  });
}

void EndingMaster::DispEndCanvas() {
  if (endCanvas) endCanvas->SetEnabled(true);
}

}  // namespace nocta

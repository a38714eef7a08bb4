#include "game/enemy/EnemyMove.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Content.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Physics.h"
#include "game/enemy/EnemySetdst.h"
#include "game/enemy/HeadLookController.h"
#include "game/enemy/PushesController.h"
#include "game/flow/GameMaster.h"
#include "game/flow/RoomOut.h"
#include "game/flow/SoundMaster.h"
#include "game/player/CursorHit.h"
#include "game/player/PlayerManager.h"

namespace nocta {

void EnemyMove::Describe(TypeBuilder<EnemyMove>& t) {
  t.field("destination", &EnemyMove::destination)
      .field("state", &EnemyMove::state)
      .field("playerTransform", &EnemyMove::playerTransform)
      .field("audiosoursMurder", &EnemyMove::audiosoursMurder)
      .field("elapsedTime", &EnemyMove::elapsedTime)
      .field("agent", &EnemyMove::agent)
      .field("animator", &EnemyMove::animator)
      .field("pushMesage", &EnemyMove::pushMesage)
      .field("pushspan", &EnemyMove::pushspan)
      .field("BunnyBuser", &EnemyMove::BunnyBuser)
      .field("head", &EnemyMove::head)
      .field("face", &EnemyMove::face)
      .op("SetState", &EnemyMove::SetState)
      .op("SetEposition", &EnemyMove::SetEposition)
      .op("HeadSet", &EnemyMove::HeadSet)
      .op("SetDistination", &EnemyMove::SetDistination)
      .op("ChasePlayer", &EnemyMove::ChasePlayer)
      .op("GetState", &EnemyMove::GetState)
      .op("CheckPushState", &EnemyMove::CheckPushState)
      .op("PlayMurder", &EnemyMove::PlayMurder)
      .op("_CallGameOver", &EnemyMove::_CallGameOver)
      .op("SetDelayWalk", &EnemyMove::SetDelayWalk);
}

namespace {
bool Halted() {
  GameMaster* gm = GameMaster::instance();
  return gm && gm->fin;
}
}  // namespace

void EnemyMove::Created() {
  instance_ = this;
  elapsedTime = 0;
  if (!agent) agent = object().GetComponent<NavAgent>();
  if (!animator) animator = object().GetComponentInChildren<Animator>(true);
  wallLayer_ = Content::LayerNumber("Wall");
  floorLayer_ = Content::LayerNumber("Floor");
}

void EnemyMove::Started() {
  SetState("wait", nullptr);
  if (AudioSource* a = audiosoursMurder.get()) a->volume = 1;
  if (EnemySetdst* picker = EnemySetdst::instance()) picker->RondomDestination();
  // From now on the player's cursor point aims the head every frame.
  PlayerManager* pm = PlayerManager::instance();
  if (CursorHit* cursor = pm ? pm->cursorhit.get() : nullptr)
    cursor->headLook = object().GetComponentInChildren<HeadLookController>(true);
}

void EnemyMove::Trigger(const char* name) {
  if (Animator* a = animator.get()) a->SetTrigger(name);
}

void EnemyMove::SetState(std::string mode, Object* obj) {
  if (mode == "walk") {
    state = EnemyState::Walk;
    if (!obj) {
      if (EnemySetdst* picker = EnemySetdst::instance()) picker->RondomDestination();
      SetDistination();
    } else {
      // Where the lure is now; the hunter does not follow it if it moves.
      destination = obj->transform().position();
    }
    elapsedTime = 0;
    Trigger("isWalk");
  } else if (mode == "wait") {
    state = EnemyState::Wait;
    elapsedTime = 0;
    Trigger("isIdle");
    BunnyBuser = false;
  } else if (mode == "view") {
    state = EnemyState::View;
    elapsedTime = 0;
    Trigger("isView");
    GameMaster* gm = GameMaster::instance();
    if (gm && gm->roomOut) {
      pushMesage = true;
      if (PushesController* phone = PushesController::instance()) phone->PushMasage();
      PlayMurder(true);
    } else {
      pushMesage = false;
      if (PushesController* phone = PushesController::instance()) phone->GobackMasage();
      pushspan = 0;
      PlayMurder(false);
    }
  } else if (mode == "chase") {
    state = EnemyState::Chase;
    playerTransform = obj;
    StartRoutine(SetDelayWalk());
    PlayMurder(true);
    pushMesage = true;
    if (PushesController* phone = PushesController::instance()) phone->ChaseMasage();
  } else if (mode == "attack") {
    state = EnemyState::Attack;
    Trigger("isAttack");
    // The capture freezes the per-frame step, so the agent is stopped here:
    // otherwise it would keep walking into the player during the stab.
    if (NavAgent* a = agent.get()) a->SetEnabled(false);
    striking_ = true;
    StartRoutine(_CallGameOver());
    StartRoutine(KeepStabPose());
  }
}

void EnemyMove::Update() {
  // The chase's lean and reach, over whichever clip plays (the first
  // second of a chase still shows the state it came from); it gives way
  // to the stab even while the capture halts the rest.
  if (Animator* a = animator.get()) a->SetLayer("Chase", state == EnemyState::Chase);
  if (Halted()) return;
  switch (state) {
    case EnemyState::Walk:
      MoveStep();
      break;
    case EnemyState::Buser:
      break;
    case EnemyState::Wait:
    case EnemyState::View:
      elapsedTime += service<Time>().deltaTime;
      if (elapsedTime > waitTime) SetState("walk", nullptr);
      break;
    case EnemyState::Chase:
      if (Object* p = playerTransform.get()) {
        destination = p->transform().position();
        if (Distance(transform().position(), destination) < kCatchDistance &&
            !LineBlocked(transform().position(), destination))
          _SetFinish();
        // The hunter cannot walk into the start room: a player in there is
        // chased into its doorway, through the gate at the room's front,
        // which makes the hunter look in and give up. Chased to the nearest
        // ground it could stand on, it stood beside the door for good. The
        // aim lies in the room, past the gate, so that the walk does not end
        // short of it.
        GameMaster* gm = GameMaster::instance();
        RoomOut* room = RoomOut::instance();
        if (state == EnemyState::Chase && gm && !gm->roomOut && room && room->frontRoom) {
          const Transform& front = room->frontRoom->transform();
          destination = front.position() + front.forward() * 2.0f;
        }
      }
      // Also in the frame of a capture: from closer than 1.5 it ends in Wait.
      MoveStep();
      break;
    case EnemyState::Attack:
      if (NavAgent* a = agent.get()) a->SetEnabled(false);
      break;
  }
  if (pushMesage && ++pushspan >= kPushFrames) {
    if (PushesController* phone = PushesController::instance()) {
      if (state == EnemyState::Chase)
        phone->ChaseMasage();
      else
        phone->PushMasage();
    }
    pushspan = 0;
  }
}

void EnemyMove::MoveStep() {
  if (NavAgent* a = agent.get()) a->SetDestination(destination);
  if (Distance(transform().position(), destination) < kArriveDistance) SetState("wait", nullptr);
}

bool EnemyMove::LineBlocked(Vec3 from, Vec3 to) const {
  const Vec3 up{0, 1, 0};
  Physics& physics = service<Physics>();
  for (int layer : {wallLayer_, floorLayer_})
    if (layer >= 0 &&
        physics.Linecast(from + up, to + up, LayerBit(layer), nullptr, QueryTriggers::kHit))
      return true;
  return false;
}

Vec3 EnemyMove::CapturePoint() const {
  Vec3 at = transform().position();
  // The face's height only: the stab leans the face in along the line to
  // the player, so the view stays on it without following the pose.
  if (Object* f = face.get()) at.y = f->transform().position().y;
  return at;
}

void EnemyMove::_SetFinish() {
  if (PlayerManager* pm = PlayerManager::instance()) pm->SetFinish(CapturePoint());
  pushMesage = false;
  if (Object* p = playerTransform.get()) {
    Vec3 look = p->transform().position() - transform().position();
    look.y = 0;
    if (look.SqrLength() > 1e-8f) transform().SetRotation(Quat::LookRotation(look, Vec3::Up()));
  }
  SetState("attack", nullptr);
}

Routine EnemyMove::_CallGameOver() {
  if (PushesController* phone = PushesController::instance()) phone->DestroyPush();
  co_await Seconds(0.5);
  _CallBlood();
  // Owned by the hunter: removing the hunter ends the player's stab too.
  if (PlayerManager* pm = PlayerManager::instance()) StartRoutine(pm->Stab());
  if (SoundMaster* s = SoundMaster::instance()) s->SE_Stab();
  co_await Seconds(1.5);
  if (GameMaster* gm = GameMaster::instance()) gm->DispFinCanvas();
}

Routine EnemyMove::KeepStabPose() {
  // A capture from closer than the arrival distance ends its frame in Wait,
  // whose idle pose would replace the stab on the player's screen.
  co_await NextFrame();
  if (state != EnemyState::Attack) Trigger("isAttack");
}

Routine EnemyMove::SetDelayWalk() {
  co_await Seconds(1);
  // A capture within the chase's first second keeps its stab on screen
  // rather than walking on the spot in front of the player.
  if (!striking_) Trigger("isWalk");
}

void EnemyMove::_CallBlood() {
  PlayerManager* pm = PlayerManager::instance();
  if (Object* blood = pm ? pm->blood.get() : nullptr) blood->SetActive(true);
  if (GameMaster* gm = GameMaster::instance()) gm->Shows_UIOFF_end();
}

void EnemyMove::SetEposition(Object* trf) {
  if (!trf) return;
  transform().SetPosition(trf->transform().position());
  transform().SetRotation(trf->transform().rotation());
}

void EnemyMove::HeadSet(int i) {
  auto show = [this](size_t n) {
    for (size_t k = 0; k < n && k < head.size(); ++k)
      if (head[k]) head[k]->SetActive(true);
  };
  switch (i) {
    case 0:
    case 1:
    case 2:
      show(static_cast<size_t>(i) + 1);
      break;
    case 3:
      for (auto& h : head)
        if (h) h->SetActive(false);
      break;
    default:
      break;
  }
}

void EnemyMove::SetDistination() {
  if (EnemySetdst* picker = EnemySetdst::instance()) destination = picker->destination;
}

void EnemyMove::ChasePlayer(Vec3 position) { destination = position; }

void EnemyMove::PlayMurder(bool b) {
  AudioSource* a = audiosoursMurder.get();
  if (!a) return;
  if (b)
    a->Play();
  else
    a->Stop();
}

}  // namespace nocta

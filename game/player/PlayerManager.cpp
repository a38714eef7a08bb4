#include "game/player/PlayerManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMaster.h"
#include "game/flow/SoundMaster.h"
#include "game/player/CursorHit.h"
#include "game/player/HouseLinks.h"
#include "game/player/PlayerItems.h"

namespace nocta {

namespace {
constexpr int kWallLayer = 8;
// Look speeds (degrees per second per unit of "MouseX"): fast for the
// first steps of a look, slow after, so a short flick turns quickly and a
// long drag can aim.
constexpr float kLookFast = 120, kLookSlow = 40;
constexpr int kLookFastSteps = 30;
// Walk speed factors: the start, touching a wall, free.
constexpr float kWalkWall = 0.5f, kWalkFree = 1.5f;
constexpr float kAccelerated = 1.6f;
constexpr int kAccelerateAfter = 40;
constexpr int kFootstepEvery = 30;
constexpr Vec3 kStandingEye{0, 0.65f, 0}, kCrouchedEye{0, -0.3f, 0};
constexpr float kCaptureFov = 16, kPlayFov = 57;
constexpr float kDyingFade = 5;

// The walk writes the body's position, and the physics only pushes the body
// out of what it walked into: up a slope steeper than a few degrees (the
// stairs' ramp) the body stalls at its foot, and standing on one it slides
// down. So in every step of play the body stands on the floor under its
// footprint: a sphere of the body's radius is cast down onto the "Floor"
// layer from a step above the feet; a floor higher than the feet lifts the
// body onto it, and a body that stands on a floor keeps no falling or
// sliding speed. Returns whether the body stands on a floor.
constexpr int kFloorLayer = 9;
constexpr float kStepHeight = 0.35f;
constexpr float kStandSlack = 0.02f;  // a floor this far under the feet still carries them

bool StandOnFloor(Physics& physics, Transform& body, const CapsuleCollider& capsule) {
  float r = capsule.radius, half = capsule.height / 2;
  Vec3 p = body.position();
  float bottom = p.y + capsule.center.y - half + r;  // centre of the lower hemisphere
  RaycastHit hit;
  if (!physics.SphereCast({p.x, bottom + kStepHeight, p.z}, r, {0, -1, 0},
                          kStepHeight + kStandSlack, LayerBit(kFloorLayer), &hit))
    return false;
  float lift = kStepHeight - hit.distance;
  if (lift > 1e-3f) body.SetPosition({p.x, p.y + lift, p.z});
  return true;
}
}  // namespace

void PlayerManager::Describe(TypeBuilder<PlayerManager>& t) {
  t.field("pI", &PlayerManager::pI)
      .field("gM", &PlayerManager::gM)
      .field("camera", &PlayerManager::camera)
      .field("fNameTxt", &PlayerManager::fNameTxt)
      .field("hNameTxt", &PlayerManager::hNameTxt)
      .field("btnG", &PlayerManager::btnG)
      .field("blood", &PlayerManager::blood)
      .field("audioClip", &PlayerManager::audioClip)
      .field("suggestionG", &PlayerManager::suggestionG)
      .field("cursorhit", &PlayerManager::cursorhit)
      .field("footcycle", &PlayerManager::footcycle)
      .field("spdRotHAdu", &PlayerManager::spdRotHAdu)
      .field("spdMXAdu", &PlayerManager::spdMXAdu)
      .field("accele", &PlayerManager::accele)
      .field("accelecount", &PlayerManager::accelecount)
      .field("accelecountR", &PlayerManager::accelecountR)
      .field("camCurrentRot", &PlayerManager::camCurrentRot)
      .field("crouch", &PlayerManager::crouch)
      .field("itemID", &PlayerManager::itemID)
      .field("gimicID", &PlayerManager::gimicID)
      .field("startPos", &PlayerManager::startPos)
      .field("suggestionSpan", &PlayerManager::suggestionSpan)
      .field("epos", &PlayerManager::epos)
      .op("CrouchOnOff", &PlayerManager::CrouchOnOff)
      .op("DispSuggestionGFromBtn", &PlayerManager::DispSuggestionGFromBtn)
      .op("_DispFnameG", &PlayerManager::_DispFnameG)
      .op("DispKnockBtn", &PlayerManager::DispKnockBtn)
      .op("DispSafeBoxBtn", &PlayerManager::DispSafeBoxBtn)
      .op("DispPosterBtn", &PlayerManager::DispPosterBtn)
      .op("DispShelfBtn", &PlayerManager::DispShelfBtn)
      .op("DispBunnyBtn", &PlayerManager::DispBunnyBtn)
      .op("DispHoneyBtn", &PlayerManager::DispHoneyBtn)
      .op("DispFBoxBtn", &PlayerManager::DispFBoxBtn)
      .op("DispDropBtn", &PlayerManager::DispDropBtn)
      .op("DisphaveItem", &PlayerManager::DisphaveItem)
      .op("DoorOpCl", &PlayerManager::DoorOpCl)
      .op("GetItem", &PlayerManager::GetItem)
      .op("DropItem", &PlayerManager::DropItem)
      .op("UseItem", &PlayerManager::UseItem)
      .op("SetItemID", &PlayerManager::SetItemID)
      .op("SetFinish", &PlayerManager::SetFinish)
      .op("SetFin", &PlayerManager::SetFin)
      .op("Stab", &PlayerManager::Stab)
      .op("PlayerContinue", &PlayerManager::PlayerContinue);
}

void PlayerManager::Created() { instance_ = this; }

void PlayerManager::Started() {
  Vec3 e = camera->transform().localEulerAngles();
  camCurrentRot = {e.x, e.y, 0};
  rigidbody_ = object().GetComponent<RigidBody>();
  capsule_ = object().GetComponent<CapsuleCollider>();
  startPos = rigidbody_->transform().position();
  startRot = rigidbody_->transform().rotation();
  audioSource_ = object().GetComponent<AudioSource>();
  if (!audioClip.empty()) audioSource_->clip = audioClip[0];
}

bool PlayerManager::Halted() const {
  GameMaster* gm = GameMaster::instance();
  return gm && gm->fin;
}

void PlayerManager::Update() {
  if (Halted()) return;  // the input fields keep their last values
  const Axes& axes = service<Input>().axes();
  mx = axes.Get("Horizontal");
  mz = axes.Get("Vertical");
  isM = mx != 0 || mz != 0;
}

// The look is read after every update, so it is this frame's, whichever
// component wrote it, and its rates are taken over the frame time they
// were made with. Halted, nothing is kept for after the resume.
void PlayerManager::LateUpdate() {
  if (Halted()) {
    lookDrag_ = lookTurn_ = {};
    lookSinceStep_ = false;
    return;
  }
  const Axes& axes = service<Input>().axes();
  rx = axes.Get("MouseX");
  ry = axes.Get("MouseY");
  Vec2 turn{axes.Get("LookX"), axes.Get("LookY")};
  isR = rx != 0 || ry != 0 || turn.x != 0 || turn.y != 0;
  const float dt = service<Time>().deltaTime;
  lookDrag_ = lookDrag_ + Vec2{rx, ry} * dt;
  lookTurn_ = lookTurn_ + turn * dt;
  lookSinceStep_ = lookSinceStep_ || isR;
}

void PlayerManager::FixedUpdate() {
  const float dt = service<Time>().deltaTime;
  Transform& cam = camera->transform();
  if (Halted()) {
    // Swing the view towards the hunter; the stored look is left alone, so
    // a resume starts from a fresh camera anyway. Halted without a hunter
    // position (SetFin), there is no direction to turn to.
    if (epos.SqrLength() > 1e-8f)
      cam.SetRotation(Slerp(cam.rotation(), Quat::LookRotation(epos, Vec3::Up()), dt * 10));
    return;
  }

  // A step looks while the look goes on: input in the last frame, or in
  // any frame since the previous step.
  if (isR || lookSinceStep_) {
    // Clamped on the stored value: a camera that starts looking up (350
    // degrees as the engine reads it back) is clamped to the lowest look.
    float pitch =
        Clamp(camCurrentRot.x - lookDrag_.y * spdRotVAdu - lookTurn_.y, minCamRot, maxCamRot);
    float yaw = camCurrentRot.y + lookDrag_.x * spdRotHAdu + lookTurn_.x;  // not wrapped
    lookDrag_ = lookTurn_ = {};
    lookSinceStep_ = false;
    camCurrentRot = {pitch, yaw, 0};
    cam.SetLocalEulerAngles(camCurrentRot);
    ++accelecountR;
    spdRotHAdu = accelecountR < kLookFastSteps ? kLookFast : kLookSlow;
    suggestionSpan = 0;
  } else {
    accelecountR = 0;
    spdRotHAdu = kLookFast;
    if (suggestionSpan <= suggestionMax) ++suggestionSpan;
  }

  if (isM) {
    Vec3 v = cam.right() * mx + cam.forward() * mz;
    // Written straight to the body's placement: a teleport per step, and
    // the physics step resolves what the body ran into.
    Transform& body = rigidbody_->transform();
    if (crouch) {
      // The view's vertical part is kept: a crouched walk looking down
      // pushes the body down.
      body.SetPosition(body.position() + v * (dt * spdMMAdu));
    } else {
      // Not normalised: looking down slows the walk with the pitch's cosine.
      currentPos = {v.x, 0, v.z};
      body.SetPosition(body.position() + currentPos * (dt * spdMXAdu * accele));
      if (spdMXAdu == kWalkFree) {
        if (++accelecount >= kAccelerateAfter) accele = kAccelerated;
      } else {
        accele = 1;
        accelecount = 0;
      }
    }
    if (++footcycle == kFootstepEvery) {
      PlayFootStepAudio();
      footcycle = 0;
    }
    suggestionSpan = 0;
  } else {
    footcycle = 0;
    accele = 1;
    accelecount = 0;
    if (suggestionSpan <= suggestionMax) ++suggestionSpan;
  }

  if (CapsuleCollider* capsule = capsule_.get())
    if (StandOnFloor(service<Physics>(), rigidbody_->transform(), *capsule))
      rigidbody_->SetVelocity({});

  if (Object* hint = suggestionG.get()) {
    bool show = suggestionSpan > suggestionMax;
    if (hint->activeSelf() != show) hint->SetActive(show);
  }
}

void PlayerManager::CollisionStay(const Collision& c) {
  if (c.collider && c.collider->object().layer() == kWallLayer) spdMXAdu = kWalkWall;
}

void PlayerManager::CollisionEnd(const Collision& c) {
  if (c.collider && c.collider->object().layer() == kWallLayer) spdMXAdu = kWalkFree;
}

void PlayerManager::DispSuggestionGFromBtn() {
  suggestionSpan = suggestionSpan <= suggestionMax ? suggestionMax : 0;
  SoundMaster::Click();
}

void PlayerManager::CrouchOnOff(bool bo) {
  crouch = bo;
  camera->transform().SetLocalPosition(bo ? kCrouchedEye : kStandingEye);
  ShowSlot(0, !bo);
  ShowSlot(1, bo);
  SoundMaster::Click();
}

void PlayerManager::PlayFootStepAudio() {
  audioSource_->pitch = Random::Range(0.5f, 1.0f);
  audioSource_->Play();
}

void PlayerManager::SetFinish(Vec3 pos) {
  camera->fieldOfView = kCaptureFov;
  // Up into the face rather than level: the hunter stands well above the
  // player's eye, and a level view at this zoom sees only its chest.
  epos = pos - camera->transform().position();
  SetFin();
}

void PlayerManager::SetFin() {
  if (GameMaster* gm = GameMaster::instance()) gm->fin = true;
}

Routine PlayerManager::Stab() {
  co_await Seconds(0.2);
  AudioSource& src = *audioSource_;
  src.pitch = Random::Range(0.8f, 1.0f);
  src.loop = true;
  if (audioClip.size() > 1) src.clip = audioClip[1];
  src.Play();

  Tweens& tw = service<Tweens>();
  Handle<AudioSource> mine = &src;
  auto& dying = tw.Float([mine] { return mine ? mine->volume : 0.0f; },
                         [mine](float v) {
                           if (mine) mine->volume = v;
                         },
                         0, kDyingFade);
  // The hunter is looked up at every step: it may be replaced meanwhile.
  auto& alarm = tw.Float(
      [] {
        AudioSource* a = HunterAlarm();
        return a ? a->volume : 0.0f;
      },
      [](float v) {
        if (AudioSource* a = HunterAlarm()) a->volume = v;
      },
      0, kDyingFade);
  tw.NewSequence().Append(dying).Join(alarm).OnComplete([mine] {
    if (mine) mine->Stop();
    if (AudioSource* a = HunterAlarm()) a->Stop();
  });
}

void PlayerManager::PlayerContinue() {
  CrouchOnOff(false);
  camera->fieldOfView = kPlayFov;
  if (blood) blood->SetActive(false);
  // The body's placement; the rigid body follows at the next physics step.
  transform().SetPosition(startPos);
  // A capture during the companion's walk leaves the body turned round.
  transform().SetRotation(startRot);
  Transform& cam = camera->transform();
  cam.SetLocalRotation(Quat::Identity());
  Vec3 e = cam.localEulerAngles();
  camCurrentRot = {e.x, e.y, 0};
  audioSource_->loop = false;
  if (!audioClip.empty()) audioSource_->clip = audioClip[0];
  audioSource_->volume = 1;
}

}  // namespace nocta

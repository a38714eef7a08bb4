#include "game/house/MyDoor.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/flow/SoundMaster.h"
#include "game/player/PlayerManager.h"

namespace nocta {

void MyDoor::MyAnimNames::DescribeRecord(RecordBuilder<MyAnimNames>& r) {
  r.field("OpeningAnim", &MyAnimNames::OpeningAnim).field("LockedAnim", &MyAnimNames::LockedAnim);
}

void MyDoor::MyDoorControls::DescribeRecord(RecordBuilder<MyDoorControls>& r) {
  r.field("openingSpeed", &MyDoorControls::openingSpeed)
      .field("closingSpeed", &MyDoorControls::closingSpeed)
      .field("closeStartFrom", &MyDoorControls::closeStartFrom);
}

void MyDoor::Describe(TypeBuilder<MyDoor>& t) {
  t.field("doorName", &MyDoor::doorName)
      .field("slide", &MyDoor::slide)
      .field("bothWays", &MyDoor::bothWays)
      .field("AnimationNames", &MyDoor::AnimationNames)
      .field("controls", &MyDoor::controls)
      .field("Opened", &MyDoor::Opened)
      .field("SoundFX", &MyDoor::SoundFX)
      .field("doorAnimation", &MyDoor::doorAnimation)
      .field("AudpitchRandom", &MyDoor::AudpitchRandom)
      .field("gard", &MyDoor::gard)
      .op("DoorOpCl", &MyDoor::DoorOpCl)
      .op("_GetSTOpened", &MyDoor::_GetSTOpened)
      .op("_CloseSound", &MyDoor::_CloseSound);
}

ClipState* MyDoor::OpeningState() const {
  ClipPlayer* p = doorAnimation.get();
  return p ? p->GetState(AnimationNames.OpeningAnim) : nullptr;
}

// Near the player the hinges are heard in full; farther away (or with no
// player in the scene) only faintly.
float MyDoor::HingeVolume() const {
  PlayerManager* player = PlayerManager::instance();
  if (!player) return kFarVolume;
  float d = Distance(transform().position(), player->transform().position());
  return d < kNearDistance ? kNearVolume : kFarVolume;
}

void MyDoor::DoorOpCl() {
  ClipState* s = OpeningState();
  if (!Opened)
    Open(s);
  else
    Close(s);
}

DoorSwing* MyDoor::Swing() {
  if (slide) return nullptr;
  if (!swing_.bound()) {
    BoxCollider* leaf = object().GetComponent<BoxCollider>();
    if (!doorAnimation || !leaf || !swing_.Bind(doorAnimation->transform(), *leaf)) return nullptr;
  }
  return &swing_;
}

void MyDoor::Open(ClipState* s) {
  // A shut leaf picks its way; one caught closing turns back the way it came.
  if (DoorSwing* w = Swing(); w && w->Angle() < 0.5f)
    side_ = bothWays ? w->PickSide(DoorSwing::WalkingBodies()) : 1;
  if (s) {
    doorAnimation->Play(AnimationNames.OpeningAnim);
    s->speed = controls.openingSpeed;
    // The time stays where it is: a door caught while closing turns back
    // from there, a door at rest (time 0) opens from the start.
  }
  if (SoundMaster* sm = SoundMaster::instance()) {
    if (slide)
      sm->SE_Slidein();
    else
      sm->SE_DoorOpen(AudpitchRandom, HingeVolume(), &object());
  }
  Opened = true;
  if (gard) gard->SetEnabled(false);
}

void MyDoor::Close(ClipState* s) {
  if (s) {
    float t = s->normalizedTime();
    s->speed = -controls.closingSpeed;
    // Still moving: run back from here. At rest (a finished clip reads 0)
    // or all but open: the swing shut starts from closeStartFrom.
    if (!(t > 0 && t < kOpenedAt)) s->SetNormalizedTime(controls.closeStartFrom);
    doorAnimation->Play(AnimationNames.OpeningAnim);
    if (s->normalizedTime() > controls.closeStartFrom)
      s->SetNormalizedTime(controls.closeStartFrom);
  }
  Opened = false;
  // On at once while the doorway is clear; the player standing in it would
  // be shoved out through whatever is nearest, so then the gard waits for
  // them to leave (LateUpdate).
  if (gard && DoorwayClear()) gard->SetEnabled(true);
}

// Only the player's body is pushed by the gard (the hunter's is kinematic).
// One merely touching it, flush against the shut leaf, is nudged a little,
// not shoved: a gard waiting for them would let the hunter see them through
// the shut door.
bool MyDoor::DoorwayClear() const {
  constexpr float kNudge = 0.05f;
  for (SwingBody b : DoorSwing::WalkingBodies()) {
    b.radius -= kNudge;
    if (!b.hunter && DoorSwing::InBox(b, *gard)) return false;
  }
  return true;
}

void MyDoor::LateUpdate() {
  DoorSwing* w = Swing();
  ClipState* s = OpeningState();
  if (w && s &&
      w->Guard(*doorAnimation, AnimationNames.OpeningAnim, side_) == DoorSwing::Met::kHunter &&
      !Opened) {
    // A closing leaf that meets the hunter swings back open rather than
    // resting ajar against it, where it would look shut.
    Open(s);
  }
  if (!Opened && gard && !gard->isEnabled() && DoorwayClear()) gard->SetEnabled(true);
}

void MyDoor::_CloseSound() {
  ClipState* s = OpeningState();
  if (!s || !(s->speed < 0)) return;
  // A leaf held at a body crosses the event again every frame it waits.
  if (DoorSwing* w = Swing(); w && w->Blocked(side_)) return;
  SoundMaster* sm = SoundMaster::instance();
  if (!sm) return;
  if (slide)
    sm->SE_Slidein();
  else
    sm->SE_DoorClose(AudpitchRandom, HingeVolume(), &object());
}

}  // namespace nocta

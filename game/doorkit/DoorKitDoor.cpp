#include "game/doorkit/DoorKitDoor.h"

#include <cctype>

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Content.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/doorkit/DoorScript.h"
#include "game/doorkit/backup_DoorScript.h"

namespace nocta {

namespace {

Object* FindInTree(Object& root, std::string_view name, bool activeOnly, bool last) {
  Object* found = nullptr;
  std::vector<Object*> work{&root};
  while (!work.empty()) {
    Object* o = work.back();
    work.pop_back();
    if (activeOnly && !o->activeInHierarchy()) continue;
    if (o != &root && o->name() == name) {
      if (!last) return o;
      found = o;
    }
    // Children pushed last to first, so the walk visits them in order.
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
      work.push_back(it->get());
  }
  return found;
}

}  // namespace

ClipState* DoorKitDoor::OpeningState() const {
  ClipPlayer* p = doorAnimation.get();
  return p ? p->GetState(AnimationNames.OpeningAnim) : nullptr;
}

std::string DoorKitDoor::KeyName(const std::string& key) {
  std::string name = key;
  bool wordStart = true;
  for (char& c : name) {
    if (wordStart) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    wordStart = c == ' ';
  }
  return name;
}

// Set-up -------------------------------------------------------------------

void DoorKitDoor::Started() {
  CollectChilds();
  if (controls.openMethod == OpenStyle::AUTOMATIC) controls.autoClose = true;
  FindPlayer();
  AddText();
  AddLock();
  AddAudioSource();
  DetectDoorKnob();
  doorAnimation = object().GetComponent<ClipPlayer>();
  BindSwing();
}

void DoorKitDoor::BindSwing() {
  Object* hinge = Joint01.get();
  if (!hinge) return;
  std::vector<BoxCollider*> boxes;
  hinge->GetComponentsInChildren(boxes);
  for (BoxCollider* b : boxes)
    if (!b->isTrigger && swing_.Bind(hinge->transform(), *b)) return;
}

void DoorKitDoor::CollectChilds() {
  Childs.clear();
  std::vector<Object*> work{&object()};
  while (!work.empty()) {
    Object* o = work.back();
    work.pop_back();
    if (!o->activeInHierarchy()) continue;
    Childs.emplace_back(o);
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
      work.push_back(it->get());
  }
  Joint01 = FindInTree(object(), "Joint01", true, false);
  Joint02 = FindInTree(object(), "Joint02", true, false);
  // Double-leaf doors: each lower leaf swings with its hinge.
  if (Object* b = FindInTree(object(), "Door_bottom01", true, false); b && Joint01)
    b->transform().SetParent(&Joint01->transform());
  if (Object* b = FindInTree(object(), "Door_bottom02", true, false); b && Joint02)
    b->transform().SetParent(&Joint02->transform());
}

void DoorKitDoor::FindPlayer() {
  if (PlayerHeadTag.empty()) {
    Log::Error("You need to set a tag!");
    return;
  }
  Object* found = nullptr;
  object().world().ForEachObject([&](Object& o) {
    if (!found && !o.isDestroyed() && o.activeInHierarchy() && o.CompareTag(PlayerHeadTag))
      found = &o;
  });
  player = found;
  if (!found)
    Log::Info("Warning: door " + object().Path() + ": no object tagged \"" + PlayerHeadTag +
              "\"; its knob cannot be looked at");
}

void DoorKitDoor::AddText() {
  if (!doorTexts.enabled) return;
  if (!doorTexts.TextPrefab) {
    Log::Info("Warning: door " + object().Path() + ": texts are on but no TextPrefab is set");
    doorTexts.enabled = false;
    return;
  }
  Object* copy = service<Content>().Spawn(*doorTexts.TextPrefab.prefab, nullptr);
  overlay_ = copy;
  copy->transform().SetPosition(Vec3::Zero());
  Object* canvas = copy;
  std::vector<Canvas*> canvases;
  copy->GetComponentsInChildren(canvases, true);
  if (!canvases.empty()) canvas = &canvases.front()->object();
  TextObj = canvas;
  theText = copy->GetComponentInChildren<Text>(true);
  std::vector<Button*> buttons;
  copy->GetComponentsInChildren(buttons, true);
  for (Button* b : buttons)
    b->onClick.push_back(Binding{
        Handle<Object>(&object()), std::string(type().name) + ".PressOpenButton", {}, {}, {}});
}

void DoorKitDoor::AddLock() {
  if (!keySystem.enabled) return;
  if (!keySystem.LockPrefab) {
    Log::Info("Warning: door " + object().Path() + ": locked by a key but no LockPrefab is set");
    return;
  }
  LockAnim = keySystem.LockPrefab->GetComponent<ClipPlayer>();
}

void DoorKitDoor::AddAudioSource() {
  Object* fx = object().world().CreateObject("SoundFX", &object());
  fx->transform().SetPosition(transform().position());
  fx->transform().SetRotation(transform().rotation());
  AudioSource& s = fx->AddComponent<AudioSource>();
  s.volume = doorSounds.volume;
  s.spatialBlend = 1;  // heard from the door
  s.playOnStart = false;
  s.clip = doorSounds.open;
  SoundFX = &s;
}

void DoorKitDoor::DetectDoorKnob() {
  if (knob) return;
  knob = FindInTree(object(), "doorKnob", false, true);
}

// Every frame ----------------------------------------------------------------

bool DoorKitDoor::buttonDown() {
  bool down = touchPressed_ || service<Input>().KeyDown(controls.openButton);
  touchPressed_ = false;
  return down;
}

void DoorKitDoor::Update() {
  AudioSource* fx = SoundFX.get();
  ClipPlayer* anim = doorAnimation.get();
  if (fx && movementSound_ && !(anim && anim->IsPlaying()) && fx->isPlaying()) fx->Stop();

  const bool button = controls.openMethod == OpenStyle::BUTTON;
  const bool pressed = buttonDown();
  if (inZone) {
    if (!button && !Opened) OpenDoor();
    if (PLayerIsLookingAtDoorKnob()) {
      if (button) ShowHint();
      if (pressed && button) {
        if (Opened) {
          if (!controls.autoClose) CloseDoor();
        } else if (!keySystem.enabled) {
          OpenDoor();
        } else if (keySystem.isUnlock) {
          OpenLockDoor();
        } else {
          PlayClosedFXs();
        }
      }
      return;
    }
  }
  HideHint();
}

void DoorKitDoor::LateUpdate() {
  ClipPlayer* anim = doorAnimation.get();
  if (!anim || !swing_.bound()) return;
  // Closing onto the hunter, the leaf swings back open rather than resting
  // ajar against it, where it would look shut.
  if (swing_.Guard(*anim, AnimationNames.OpeningAnim, side_) == DoorSwing::Met::kHunter && !Opened)
    OpenDoor();
}

void DoorKitDoor::Disabled() {
  if (Object* o = TextObj.get()) o->SetActive(false);
}

void DoorKitDoor::Destroyed() {
  if (Object* o = overlay_.get()) o->world().Destroy(o);
}

bool DoorKitDoor::PLayerIsLookingAtDoorKnob() const {
  Object* p = player.get();
  if (!p) return false;
  // The player's own body holds the eye, so the ray passes out of it; the
  // door's zone is a trigger, which the ray passes through.
  RaycastHit hit;
  if (!service<Physics>().Raycast(p->transform().position(), p->transform().forward(), kReach,
                                  kAllLayers, &hit))
    return false;
  for (Transform* t = &hit.collider->transform(); t; t = t->parent())
    if (t == &transform()) return true;
  return false;
}

void DoorKitDoor::PressOpenButton() { touchPressed_ = true; }

// Movement -------------------------------------------------------------------

void DoorKitDoor::OpenDoor() {
  lockOpening_ = false;
  // A shut leaf picks its way; one caught closing turns back the way it came.
  if (swing_.bound() && swing_.Angle() < 0.5f)
    side_ = controls.bothWays ? swing_.PickSide(DoorSwing::WalkingBodies()) : 1;
  if (ClipState* s = OpeningState()) {
    // The time stays: a closing caught halfway turns back from where it is.
    s->speed = controls.openingSpeed;
    doorAnimation->Play(AnimationNames.OpeningAnim);
  }
  if (doorSounds.open) PlaySFX(doorSounds.open);
  Opened = true;
  if (controls.openMethod == OpenStyle::BUTTON) HideText();
  keySystem.enabled = false;  // an opened door needs no key any more
}

void DoorKitDoor::CloseDoor() {
  if (ClipState* s = OpeningState()) {
    s->speed = -controls.closingSpeed;
    const float t = s->normalizedTime();
    // Moving: back from here. At rest (a finished clip reads 0) or all but
    // open: the swing shut starts from closeStartFrom.
    if (!(t > 0 && t < kOpenedAt)) s->SetNormalizedTime(controls.closeStartFrom);
    doorAnimation->Play(AnimationNames.OpeningAnim);
    if (s->normalizedTime() > controls.closeStartFrom) {
      s->speed = -controls.closingSpeed;
      s->SetNormalizedTime(controls.closeStartFrom);
      doorAnimation->Play(AnimationNames.OpeningAnim);
    }
  }
  Opened = false;
  if (controls.openMethod == OpenStyle::BUTTON && !controls.autoClose) HideText();
}

void DoorKitDoor::OpenLockDoor() {
  ClipPlayer* lock = LockAnim.get();
  if (!lock) {
    OpenDoor();
    return;
  }
  if (lockOpening_) return;
  lockOpening_ = true;
  lock->Play(kLockOpenAnim);
  CallLater("OpenDoor", kLockOpenSeconds);
}

void DoorKitDoor::Unlock() { keySystem.isUnlock = true; }

// Sounds ---------------------------------------------------------------------

void DoorKitDoor::PlaySFX(AudioClip* clip) {
  AudioSource* fx = SoundFX.get();
  if (!doorSounds.enabled || !fx) return;
  fx->pitch = Random::Range(1 - doorSounds.pitchRandom, 1 + doorSounds.pitchRandom);
  fx->clip = clip;
  fx->Play();
  movementSound_ = true;
}

void DoorKitDoor::PlayClosedFXs() {
  AudioSource* fx = SoundFX.get();
  if (!doorSounds.closed || !fx) return;
  fx->clip = doorSounds.closed;
  fx->Play();
  movementSound_ = false;
  ClipPlayer* anim = doorAnimation.get();
  if (ClipState* rattle = anim ? anim->GetState(AnimationNames.LockedAnim) : nullptr) {
    rattle->speed = 1;
    rattle->SetTime(0);
    anim->Play(AnimationNames.LockedAnim);
  }
}

// The closing clip's event comes just before the leaf is shut, so the shut
// sound plays out rather than stopping with the movement a moment later.
void DoorKitDoor::CloseSound() {
  ClipState* s = OpeningState();
  if (!s || s->speed >= 0 || !doorSounds.close) return;
  // A leaf held at a body crosses the event again every frame it waits.
  if (swing_.bound() && swing_.Blocked(side_)) return;
  PlaySFX(doorSounds.close);
  movementSound_ = false;
}

// Hint texts -------------------------------------------------------------------

void DoorKitDoor::ShowHint() {
  if (!Opened) {
    if (!keySystem.enabled || keySystem.isUnlock)
      OpenText();
    else
      LockText();
  } else if (!controls.autoClose) {
    CloseText();
  }
}

void DoorKitDoor::HideHint() {
  if (controls.openMethod == OpenStyle::BUTTON) HideText();
}

void DoorKitDoor::ShowText(const std::string& txt) {
  if (!doorTexts.enabled) return;
  std::string shown = txt;
  if (controls.openMethod == OpenStyle::BUTTON) {
    const std::string key = "'" + KeyName(controls.openButton) + "'";
    static constexpr std::string_view kMark = "[BUTTON]";
    for (size_t at = shown.find(kMark); at != std::string::npos;
         at = shown.find(kMark, at + key.size()))
      shown.replace(at, kMark.size(), key);
  }
  if (Text* t = theText.get()) t->SetText(shown);
  // Shown already, the overlay stays on: switching it off and on again
  // every frame would cancel a touch held on its button.
  if (Object* o = TextObj.get()) o->SetActive(true);
}

void DoorKitDoor::HideText() {
  if (!doorTexts.enabled) return;
  if (doorTexts.TextPrefab) {
    if (Object* o = TextObj.get()) o->SetActive(false);
  } else {
    doorTexts.enabled = false;
  }
}

void DoorKitDoor::OpenText() { ShowText(doorTexts.openingText); }
void DoorKitDoor::CloseText() { ShowText(doorTexts.closingText); }
void DoorKitDoor::LockText() { ShowText(doorTexts.lockText); }

// Trigger zone -------------------------------------------------------------------

void DoorKitDoor::TriggerEnter(Collider& other) {
  if (other.object().CompareTag(PlayerHeadTag)) inZone = true;
}

void DoorKitDoor::TriggerLeave(Collider& other) {
  if (!other.object().CompareTag(PlayerHeadTag)) return;
  if (Opened && controls.autoClose) CloseDoor();
  inZone = false;
}

template <class T>
void DoorKitDoor::DescribeDoor(TypeBuilder<T>& t) {
  t.field("Childs", &DoorKitDoor::Childs)
      .field("Joint01", &DoorKitDoor::Joint01)
      .field("Joint02", &DoorKitDoor::Joint02)
      .field("PlayerHeadTag", &DoorKitDoor::PlayerHeadTag)
      .field("knob", &DoorKitDoor::knob)
      .field("controls", &DoorKitDoor::controls)
      .field("AnimationNames", &DoorKitDoor::AnimationNames)
      .field("doorSounds", &DoorKitDoor::doorSounds)
      .field("doorTexts", &DoorKitDoor::doorTexts)
      .field("keySystem", &DoorKitDoor::keySystem)
      .field("player", &DoorKitDoor::player)
      .field("Opened", &DoorKitDoor::Opened)
      .field("inZone", &DoorKitDoor::inZone)
      .field("TextObj", &DoorKitDoor::TextObj)
      .field("theText", &DoorKitDoor::theText)
      .field("SoundFX", &DoorKitDoor::SoundFX)
      .field("doorAnimation", &DoorKitDoor::doorAnimation)
      .field("LockAnim", &DoorKitDoor::LockAnim)
      .op("OpenDoor", &DoorKitDoor::OpenDoor)
      .op("CloseDoor", &DoorKitDoor::CloseDoor)
      .op("OpenLockDoor", &DoorKitDoor::OpenLockDoor)
      .op("Unlock", &DoorKitDoor::Unlock)
      .op("PlaySFX", &DoorKitDoor::PlaySFX)
      .op("PlayClosedFXs", &DoorKitDoor::PlayClosedFXs)
      .op("CloseSound", &DoorKitDoor::CloseSound)
      .op("ShowHint", &DoorKitDoor::ShowHint)
      .op("HideHint", &DoorKitDoor::HideHint)
      .op("ShowText", &DoorKitDoor::ShowText)
      .op("HideText", &DoorKitDoor::HideText)
      .op("OpenText", &DoorKitDoor::OpenText)
      .op("CloseText", &DoorKitDoor::CloseText)
      .op("LockText", &DoorKitDoor::LockText)
      .op("PLayerIsLookingAtDoorKnob", &DoorKitDoor::PLayerIsLookingAtDoorKnob)
      .op("PressOpenButton", &DoorKitDoor::PressOpenButton);
}

template void DoorKitDoor::DescribeDoor(TypeBuilder<DoorScript>& t);
template void DoorKitDoor::DescribeDoor(TypeBuilder<backup_DoorScript>& t);

}  // namespace nocta

#pragma once
// The kit's door, shared by DoorScript and backup_DoorScript (two component
// classes, one behaviour). The door opens by playing its opening clip
// forwards and closes by playing it backwards from where it stands; it is
// worked either by walking into the trigger zone on its object (AUTOMATIC)
// or by pressing its key while the player's camera looks at the knob
// (BUTTON). A door locked by a key stays shut, rattling, until the key is
// collected; a padlock, if there is one, opens a second before the door.
// Its leaf swings as the house's doors do (DoorSwing): away from the player
// and the hunter (unless it swings one way only), holding at the player in
// its way, opening or closing, and swinging back open when it closes on the
// hunter.
//
// The player's camera is the object tagged PlayerHeadTag; its collider
// entering the door's trigger puts it in the zone. The knob counts as looked
// at when the camera's view, within reach, first meets the door's leaf, the
// knob on it included (or whatever else solid belongs to the door), from any
// height and pitch. The hint overlay is a copy of DoorTexts::TextPrefab,
// made once at start; a tap on its button counts as the door's key going
// down, so a touch screen works the door too.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeInfo.h"
#include "game/doorkit/DoorSettings.h"
#include "game/house/DoorSwing.h"

namespace nocta {

class AudioSource;
class ClipPlayer;
class ClipState;
class Text;

class DoorKitDoor : public Component {
 public:
  // A closing started later in the clip than this counts as the door at rest.
  static constexpr float kOpenedAt = 0.98f;
  // How far the player reaches for the knob.
  static constexpr float kReach = 2;
  // The padlock's clip, and how long it plays before the door follows.
  static constexpr const char* kLockOpenAnim = "Lock_open";
  static constexpr double kLockOpenSeconds = 1;

  void OpenDoor();
  void CloseDoor();
  void OpenLockDoor();
  void Unlock();
  void PlaySFX(AudioClip* clip);
  void PlayClosedFXs();
  // The opening clip's event: the closing sound, while it plays backwards.
  void CloseSound();
  void ShowHint();
  void HideHint();
  void ShowText(const std::string& txt);
  void HideText();
  void OpenText();
  void CloseText();
  void LockText();
  bool PLayerIsLookingAtDoorKnob() const;
  // The touch stand-in for the key: the next update sees it as the key
  // going down.
  void PressOpenButton();
  // The key as hint texts name it ("E" for "e").
  static std::string KeyName(const std::string& key);

  void Started() override;
  void Update() override;
  // After the animation step: the leaf turned to its side and held at a
  // body in its way.
  void LateUpdate() override;
  // The hint overlay is the door's own: hidden with it, gone with it.
  void Disabled() override;
  void Destroyed() override;
  void TriggerEnter(Collider& other) override;
  void TriggerLeave(Collider& other) override;

  std::vector<Handle<Object>> Childs;
  Handle<Object> Joint01, Joint02;
  std::string PlayerHeadTag = "MainCamera";
  Handle<Object> knob;
  DoorControls controls;
  AnimNames AnimationNames;
  DoorSounds doorSounds;
  DoorTexts doorTexts;
  KeySystem keySystem;
  Handle<Object> player;
  bool Opened = false;
  bool inZone = false;
  Handle<Object> TextObj;
  Handle<Text> theText;
  Handle<AudioSource> SoundFX;
  Handle<ClipPlayer> doorAnimation;
  Handle<ClipPlayer> LockAnim;

  // Set-up steps, run once at start.
  void AddText();
  void AddLock();
  void AddAudioSource();
  void DetectDoorKnob();

 protected:
  // The fields and operations both door classes declare (instantiated for
  // the two in DoorKitDoor.cpp).
  template <class T>
  static void DescribeDoor(TypeBuilder<T>& t);

 private:
  ClipState* OpeningState() const;
  bool buttonDown();
  void CollectChilds();
  void BindSwing();
  void FindPlayer();

  Handle<Object> overlay_;  // the copy of the text template
  bool touchPressed_ = false;
  // The padlock is opening and the door follows: another try meanwhile
  // must not queue a second opening (it would reopen a door shut since).
  bool lockOpening_ = false;
  // The sound playing is the door's movement (open or close), which stops
  // with the movement; the locked sound plays out.
  bool movementSound_ = false;
  // The first hinge's leaf; unbound (no leaf box) the clip plays unchecked.
  DoorSwing swing_;
  int side_ = 1;  // the way this opening swings (DoorSwing::Side)
};

}  // namespace nocta

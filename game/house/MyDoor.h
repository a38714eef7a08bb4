#pragma once
// A door of the house: opens by playing its clip forwards and closes by
// playing it backwards. One open flag, switched at once by DoorOpCl (so a
// second toggle during the movement reverses the door); the door sounds go
// through the sound master at a volume that depends on how near the player
// is; the blocking collider `gard` is on while the door is closed.
//
// A closing never starts later in the clip than closeStartFrom: the clip is
// made so that its pose there is still well open, and the swing shut from
// that pose is what the player sees. The closing sound is not played by the
// toggle but by an event near the end of the backward run (the clip calls
// CloseSound on its object, CloseSoundFromAnimation forwards it here).
//
// A hinged door that swings both ways (`bothWays`, the house's room doors)
// opens away from the walking bodies (DoorSwing): to the side whose sweep
// nobody stands in, else away from whoever is nearest, which is the one who
// opened it. Any hinged leaf that meets a body, opening or closing, holds
// there and swings on once the way is clear; it never shoves anyone. A
// closing leaf that meets the hunter swings open again instead. The gard
// comes on once the player is out of the doorway, so it never pushes them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Record.h"
#include "engine/core/TypeInfo.h"
#include "game/house/DoorSwing.h"

namespace nocta {

class AudioSource;
class Collider;
class ClipPlayer;
class ClipState;
class Object;

class MyDoor : public Component {
  NOCTA_COMPONENT(MyDoor)
 public:
  struct MyAnimNames {
    std::string OpeningAnim = "Door_open";
    std::string LockedAnim = "Door_locked";  // named for the house's data; never played
    static void DescribeRecord(RecordBuilder<MyAnimNames>& r);
  };
  struct MyDoorControls {
    float openingSpeed = 1;
    float closingSpeed = 1.3f;  // played as -closingSpeed
    // The latest normalized time of the clip from which a closing starts.
    float closeStartFrom = 0.2f;
    static void DescribeRecord(RecordBuilder<MyDoorControls>& r);
  };

  // Hinge sounds at full volume only within this distance of the player.
  static constexpr float kNearDistance = 4;
  static constexpr float kNearVolume = 1.0f, kFarVolume = 0.1f;
  // From this normalized time on, an opening counts as finished.
  static constexpr float kOpenedAt = 0.98f;

  // Opens a closed door, closes an open one.
  void DoorOpCl();
  bool _GetSTOpened() const { return Opened; }
  // The clip's event: the closing sound, only while the clip runs backwards.
  void _CloseSound();

  // After the animation step: the clip's pose turned to the door's side, a
  // movement held where it meets a body, and the gard switched on once the
  // player is out of a closed door's doorway.
  void LateUpdate() override;

  std::string doorName = "Door";
  bool slide = false;     // sliding: the slide sound both ways
  bool bothWays = false;  // a hinged leaf that may swing to either side
  MyAnimNames AnimationNames;
  MyDoorControls controls;
  bool Opened = false;
  Handle<AudioSource> SoundFX;  // kept for the scene; the sounds go through the sound master
  Handle<ClipPlayer> doorAnimation;
  float AudpitchRandom = 1;
  // The blocking collider, or none. Only its enabled flag is used.
  Handle<Collider> gard;

 private:
  ClipState* OpeningState() const;
  float HingeVolume() const;
  void Open(ClipState* s);
  void Close(ClipState* s);
  DoorSwing* Swing();
  bool DoorwayClear() const;

  DoorSwing swing_;
  int side_ = 1;  // the way this opening swings (DoorSwing::Side)
};

}  // namespace nocta

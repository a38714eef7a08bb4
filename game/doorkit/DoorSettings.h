#pragma once
// The settings groups of a kit door, each read from the scene as one record.
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Handle.h"
#include "engine/core/Record.h"
#include "game/doorkit/OpenStyle.h"

namespace nocta {

class AudioClip;
class Object;

struct DoorControls {
  float openingSpeed = 1;  // clip speed factors
  float closingSpeed = 1.3f;
  // The latest normalized time of the clip from which a closing starts.
  float closeStartFrom = 0.6f;
  OpenStyle openMethod = OpenStyle::BUTTON;
  // The key by the engine's lower-case name ("e", "return", "f").
  std::string openButton = "e";
  bool autoClose = false;  // closes when the player's camera leaves the zone
  // Opens to either side, away from whoever stands at it; else only the
  // clip's own way.
  bool bothWays = true;
  static void DescribeRecord(RecordBuilder<DoorControls>& r);
};

struct AnimNames {
  std::string OpeningAnim = "Door_open";
  std::string LockedAnim = "Door_locked";  // the rattle of a locked door
  static void DescribeRecord(RecordBuilder<AnimNames>& r);
};

struct DoorSounds {
  bool enabled = true;
  AudioClip* open = nullptr;
  AudioClip* close = nullptr;
  AudioClip* closed = nullptr;  // a locked door was tried
  float volume = 1;
  float pitchRandom = 0.2f;  // each sound plays at 1 +- this
  static void DescribeRecord(RecordBuilder<DoorSounds>& r);
};

struct DoorTexts {
  bool enabled = false;
  std::string openingText = "Press [BUTTON] to open";
  std::string closingText = "Press [BUTTON] to close";
  std::string lockText = "You need a key!";
  PrefabRef TextPrefab;  // a canvas with a text widget
  static void DescribeRecord(RecordBuilder<DoorTexts>& r);
};

struct KeySystem {
  bool enabled = false;       // locked by a key
  bool isUnlock = false;      // the key has been collected
  Handle<Object> LockPrefab;  // a padlock object carrying its own clips
  static void DescribeRecord(RecordBuilder<KeySystem>& r);
};

}  // namespace nocta

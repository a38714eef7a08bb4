#include "game/doorkit/DoorSettings.h"

#include "engine/audio/AudioClip.h"

namespace nocta {

void DoorControls::DescribeRecord(RecordBuilder<DoorControls>& r) {
  r.field("openingSpeed", &DoorControls::openingSpeed)
      .field("closingSpeed", &DoorControls::closingSpeed)
      .field("closeStartFrom", &DoorControls::closeStartFrom)
      .field("openMethod", &DoorControls::openMethod)
      .field("openButton", &DoorControls::openButton)
      .field("autoClose", &DoorControls::autoClose)
      .field("bothWays", &DoorControls::bothWays);
}

void AnimNames::DescribeRecord(RecordBuilder<AnimNames>& r) {
  r.field("OpeningAnim", &AnimNames::OpeningAnim).field("LockedAnim", &AnimNames::LockedAnim);
}

void DoorSounds::DescribeRecord(RecordBuilder<DoorSounds>& r) {
  r.field("enabled", &DoorSounds::enabled)
      .field("open", &DoorSounds::open)
      .field("close", &DoorSounds::close)
      .field("closed", &DoorSounds::closed)
      .field("volume", &DoorSounds::volume)
      .field("pitchRandom", &DoorSounds::pitchRandom);
}

void DoorTexts::DescribeRecord(RecordBuilder<DoorTexts>& r) {
  r.field("enabled", &DoorTexts::enabled)
      .field("openingText", &DoorTexts::openingText)
      .field("closingText", &DoorTexts::closingText)
      .field("lockText", &DoorTexts::lockText)
      .field("TextPrefab", &DoorTexts::TextPrefab);
}

void KeySystem::DescribeRecord(RecordBuilder<KeySystem>& r) {
  r.field("enabled", &KeySystem::enabled)
      .field("isUnlock", &KeySystem::isUnlock)
      .field("LockPrefab", &KeySystem::LockPrefab);
}

}  // namespace nocta

#include "game/flow/SoundMaster.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace nocta {

void SoundMaster::DoorSounds::DescribeRecord(RecordBuilder<DoorSounds>& r) {
  r.field("enabled", &DoorSounds::enabled)
      .field("open", &DoorSounds::open)
      .field("close", &DoorSounds::close)
      .field("closed", &DoorSounds::closed);
}

void SoundMaster::Describe(TypeBuilder<SoundMaster>& t) {
  // The flat forms of the overloaded effects are the operations.
  using Plain = void (SoundMaster::*)();
  using Pitched = void (SoundMaster::*)(float);
  using Door = void (SoundMaster::*)(float, float);
  t.field("slidein", &SoundMaster::slidein)
      .field("stab", &SoundMaster::stab)
      .field("pushenotifi", &SoundMaster::pushenotifi)
      .field("drop", &SoundMaster::drop)
      .field("shelf", &SoundMaster::shelf)
      .field("flowerBox", &SoundMaster::flowerBox)
      .field("click", &SoundMaster::click)
      .field("doorSounds", &SoundMaster::doorSounds)
      .field("audiosours", &SoundMaster::audiosours)
      .field("DoorAudiosours", &SoundMaster::DoorAudiosours)
      .field("bgmAudiosours", &SoundMaster::bgmAudiosours)
      .field("buzzerAudiosours", &SoundMaster::buzzerAudiosours)
      .op("SE_Click", &SoundMaster::SE_Click)
      .op("SE_Drop", static_cast<Plain>(&SoundMaster::SE_Drop))
      .op("SE_Stab", &SoundMaster::SE_Stab)
      .op("SE_FBox", static_cast<Plain>(&SoundMaster::SE_FBox))
      .op("SE_Slidein", &SoundMaster::SE_Slidein)
      .op("SE_Shelf", &SoundMaster::SE_Shelf)
      .op("SE_Pushes", &SoundMaster::SE_Pushes)
      .op("SE_DoorOpen", static_cast<Door>(&SoundMaster::SE_DoorOpen))
      .op("SE_DoorClose", static_cast<Door>(&SoundMaster::SE_DoorClose))
      .op("SE_DoorClosed", static_cast<Pitched>(&SoundMaster::SE_DoorClosed))
      .op("SE_Toy", &SoundMaster::SE_Toy);
}

void SoundMaster::Created() {
  World& world = object().world();
  if (instance_) {
    world.DestroyImmediate(&object());
    return;
  }
  instance_ = this;
  world.MarkPersistent(&object());
}

void SoundMaster::Play(AudioSource* s, AudioClip* clip, float pitch, float volume,
                       const Object* from) {
  if (!s) return;
  s->pitch = pitch;
  s->volume = volume;
  s->clip = clip;
  if (from)
    s->PlayFrom(*from);
  else
    s->Play();
}

void SoundMaster::SE_Click() { Play(audiosours.get(), drop, 1.1f, 1); }
void SoundMaster::SE_Drop() { SE_Drop(nullptr); }
void SoundMaster::SE_Drop(const Object* from) { Play(audiosours.get(), drop, 0.5f, 1, from); }
void SoundMaster::SE_Stab() { Play(audiosours.get(), stab, Random::Range(0.5f, 1.0f), 1); }
void SoundMaster::SE_FBox() { SE_FBox(nullptr); }
void SoundMaster::SE_FBox(const Object* from) { Play(audiosours.get(), flowerBox, 1, 1, from); }
void SoundMaster::SE_Slidein() { Play(audiosours.get(), slidein, 1, 1); }
void SoundMaster::SE_Shelf() { Play(audiosours.get(), shelf, 1, 1); }
void SoundMaster::SE_Pushes() { Play(audiosours.get(), pushenotifi, 1, 1); }
void SoundMaster::SE_DoorOpen(float f, float f2) { SE_DoorOpen(f, f2, nullptr); }
void SoundMaster::SE_DoorOpen(float f, float f2, const Object* from) {
  Play(DoorAudiosours.get(), doorSounds.open, f, f2, from);
}
void SoundMaster::SE_DoorClose(float f, float f2) { SE_DoorClose(f, f2, nullptr); }
void SoundMaster::SE_DoorClose(float f, float f2, const Object* from) {
  Play(DoorAudiosours.get(), doorSounds.close, f, f2, from);
}
void SoundMaster::SE_DoorClosed(float f) { SE_DoorClosed(f, nullptr); }
void SoundMaster::SE_DoorClosed(float f, const Object* from) {
  Play(DoorAudiosours.get(), doorSounds.closed, f, 1, from);
}

void SoundMaster::SE_Toy() { Buzz(nullptr); }

void SoundMaster::Buzz(const Object* from) {
  AudioSource* b = buzzerAudiosours.get();
  if (!b) return;
  if (from)
    b->PlayFrom(*from);
  else
    b->Play();
}

}  // namespace nocta

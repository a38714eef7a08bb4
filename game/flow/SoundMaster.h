#pragma once
// The one audio component of the application: four sources (effects, doors,
// music, buzzer), the shared clips, and one operation per sound effect with
// its own clip, pitch and volume. Persistent: the first copy survives scene
// loads (so the title music carries across), later copies remove themselves.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Record.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class SoundMaster : public Component {
  NOCTA_COMPONENT(SoundMaster)
 public:
  struct DoorSounds {
    bool enabled = true;
    AudioClip* open = nullptr;
    AudioClip* close = nullptr;
    AudioClip* closed = nullptr;
    static void DescribeRecord(RecordBuilder<DoorSounds>& r);
  };

  static SoundMaster* instance() { return instance_.get(); }
  // The button click through the live sound master; silent while there is
  // none (a scene of its own in a test, the title's first frame).
  static void Click() {
    if (SoundMaster* s = instance()) s->SE_Click();
  }

  void SE_Click();
  void SE_Drop();
  void SE_Stab();
  void SE_FBox();
  void SE_Slidein();
  void SE_Shelf();
  void SE_Pushes();
  void SE_DoorOpen(float f, float f2);
  void SE_DoorClose(float f, float f2);
  void SE_DoorClosed(float f);
  void SE_Toy();
  // The same sounds heard from where `from` stands (the door, the zombie
  // figure or the item that made them), through the same sources; a null
  // `from` plays them flat, as above.
  void SE_Drop(const Object* from);
  void SE_FBox(const Object* from);
  void SE_DoorOpen(float f, float f2, const Object* from);
  void SE_DoorClose(float f, float f2, const Object* from);
  void SE_DoorClosed(float f, const Object* from);
  // The buzzer from `from` (flat without one), restarted if it sounds.
  void Buzz(const Object* from);
  AudioSource* BGM() const { return bgmAudiosours.get(); }
  AudioSource* SEAudio() const { return audiosours.get(); }
  AudioSource* SEAudioBuzzer() const { return buzzerAudiosours.get(); }

  void Created() override;

  AudioClip* slidein = nullptr;
  AudioClip* stab = nullptr;
  AudioClip* pushenotifi = nullptr;
  AudioClip* drop = nullptr;
  AudioClip* shelf = nullptr;
  AudioClip* flowerBox = nullptr;
  AudioClip* click = nullptr;
  DoorSounds doorSounds;

 private:
  // Pitch, then volume, then clip, then play from the start.
  static void Play(AudioSource* s, AudioClip* clip, float pitch, float volume,
                   const Object* from = nullptr);

  Handle<AudioSource> audiosours;
  Handle<AudioSource> DoorAudiosours;
  Handle<AudioSource> bgmAudiosours;
  Handle<AudioSource> buzzerAudiosours;
  static inline Handle<SoundMaster> instance_;
};

}  // namespace nocta

#pragma once
// Plays one clip at a time. Playback state runs on engine time, with or
// without a device, so "is it still sounding" has the same answer headless
// as in play; the device only follows it.
//
//   Play()  from the start, cutting off what was playing; records the
//           playback. Without a clip, or while the source is not active and
//           enabled, it only stops.
//   Stop()  silence now.
// A non-looping clip at pitch p plays for length / p seconds of engine time.
// The fields may change at any time. A new pitch or loop flag applies from
// the moment it is seen, keeping the position continuous: at the next query
// of the source, or at the latest in the frame's audio step, so a change
// made by an update, routine or tween counts from that frame's time.
// Assigning another clip stops the source, as does disabling it (or
// deactivating its object).
//
// Where it is heard: a source with spatialBlend 0 plays flat, as it is; at
// 1 it sounds from its object's world position, heard from the listener,
// fading linearly from full at minDistance to silence at maxDistance (the
// blend scales that fade between none and all). PlayAt() and PlayFrom()
// play once fully positional somewhere else: a shared source (the sound
// master's) sounding where the thing that made the sound stands.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/Playhead.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class AudioSource : public Component {
  NOCTA_COMPONENT(AudioSource)
 public:
  // A pitch outside this range plays at its nearer end: a rate of zero or
  // below would never finish, and the device takes none.
  static constexpr double kMinRate = 0.01, kMaxRate = 8.0;

  void Play();
  // As Play(), but this playback is fully positional at `world`.
  void PlayAt(Vec3 world);
  // The same, following `maker` while it lives (an item still falling) and
  // staying where it was last seen once it is gone.
  void PlayFrom(const Object& maker);
  void Stop();
  bool isPlaying() const;
  // Playback position, in seconds of the clip (0 when not playing).
  double time() const;
  // The pitch as played: clamped into kMinRate ... kMaxRate.
  double rate() const;
  // Goes up at every Play(), so a follower can tell a restart from a
  // source that kept playing.
  uint32_t playCount() const { return plays_; }
  // Whether the current playback is heard from a place, and from where.
  bool positional() const { return blend() > 0; }
  Vec3 worldPosition() const;
  float blend() const;

  void Started() override;
  void Disabled() override;
  void Destroyed() override;

  AudioClip* clip = nullptr;
  float volume = 1;  // 0 ... 1, times the group's volume and the master volume
  float pitch = 1;   // playback rate: 2 plays twice as fast and an octave up
  bool loop = false;
  bool playOnStart = false;  // plays once the source has started
  AudioGroup group = AudioGroup::kEffects;
  float spatialBlend = 0;  // 0 flat ... 1 fully positional
  float minDistance = 1;   // metres: full volume up to here
  float maxDistance = 20;  // and silent from here on
  // 0 ... 1: how much a wall between the source and the listener muffles it;
  // set by whoever knows the walls (not scene data, it changes as things move).
  float occlusion = 0;

 private:
  friend class Audio;
  // Play() and PlayAt(): from the start, placed or not.
  void Start(bool placed, Vec3 at, const Object* maker);
  // Brings the playhead up to engine time.
  void Sync() const;

  mutable Playhead head_;
  mutable const AudioClip* playing_ = nullptr;
  uint32_t plays_ = 0;
  mutable Vec3 at_;
  Handle<Object> maker_;
  bool placed_ = false;   // this playback is at at_ (or maker_), fully positional
  bool tracked_ = false;  // in Audio's list of sources to mirror
};

}  // namespace nocta

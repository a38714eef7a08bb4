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
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/Playhead.h"
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class AudioSource : public Component {
  NOCTA_COMPONENT(AudioSource)
 public:
  // A pitch outside this range plays at its nearer end: a rate of zero or
  // below would never finish, and the device takes none.
  static constexpr double kMinRate = 0.01, kMaxRate = 8.0;

  void Play();
  void Stop();
  bool isPlaying() const;
  // Playback position, in seconds of the clip (0 when not playing).
  double time() const;
  // The pitch as played: clamped into kMinRate ... kMaxRate.
  double rate() const;
  // Goes up at every Play(), so a follower can tell a restart from a
  // source that kept playing.
  uint32_t playCount() const { return plays_; }

  void Started() override;
  void Disabled() override;
  void Destroyed() override;

  AudioClip* clip = nullptr;
  float volume = 1;  // 0 ... 1, times the group's volume and the master volume
  float pitch = 1;   // playback rate: 2 plays twice as fast and an octave up
  bool loop = false;
  bool playOnStart = false;  // plays once the source has started
  AudioGroup group = AudioGroup::kEffects;

 private:
  friend class Audio;
  // Brings the playhead up to engine time.
  void Sync() const;

  mutable Playhead head_;
  mutable const AudioClip* playing_ = nullptr;
  uint32_t plays_ = 0;
  bool tracked_ = false;  // in Audio's list of sources to mirror
};

}  // namespace nocta

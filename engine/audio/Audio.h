#pragma once
// Audio playback as the game sees it: the clip library, the volume settings,
// the log of playbacks, and (not headless) the sound device, opened on first
// need. Sources keep their own playing state on engine time; Advance brings
// the device in line with them once a frame. Backend headers stay in the
// backend's source file.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"

namespace nocta {

struct Time;

class AlDevice;
class AudioListener;

// How a positional source is heard from the listener.
struct Heard {
  float distance = 0;  // metres
  float azimuth = 0;   // degrees from the listener's forward, negative to the left
  float gain = 1;      // the source's gain after the distance model
};

// One Play() of a source, for the headless runner's dump.
struct Playback {
  double time = 0;     // engine time
  std::string source;  // the source object's path
  std::string clip;
  float pitch = 1;
  float volume = 1;
  bool loop = false;
  bool positional = false;
  Heard heard;  // for a positional playback, as it started
};

class Audio {
 public:
  Audio(const Time& time, bool headless);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // The frame's audio step: sees every playing source at the current
  // engine time (applying the frame's changes of pitch and loop) and brings
  // the device in line with them.
  void Advance();

  // The library's clip of that name; nullptr when there is none.
  AudioClip* Clip(std::string_view name) const;

  // Volume settings, 0 ... 1 (values outside are clamped).
  float masterVolume() const { return master_; }
  void SetMasterVolume(float v);
  float groupVolume(AudioGroup g) const { return group_[Index(g)]; }
  void SetGroupVolume(AudioGroup g, float v);
  // What a source is heard at: its volume × its group's × the master volume.
  float Gain(const AudioSource& s) const;
  // Where the source is heard from the listener now (what the device's
  // distance model makes of it). For a flat source, distance and azimuth 0.
  Heard Hear(const AudioSource& s) const;
  // The listener heard from (the one enabled last); null when none is.
  AudioListener* listener() const;

  // Head-related transfer functions for headphones, where the device has
  // them; off by default. Applies now if a device is open, else when one is.
  void SetHeadphones(bool on);
  bool headphones() const { return headphones_; }

  // Called for every playback as it starts (after it is logged), e.g. for
  // captions. One observer; setting another replaces it.
  std::function<void(const AudioSource&, const Playback&)> onPlayed;

  // Plays through this device from now on instead of opening the default
  // one (tests and benchmarks render through a loopback device).
  void UseDevice(std::unique_ptr<AlDevice> device);
  AlDevice* device() const { return device_.get(); }

  // The playbacks recorded since the last take, oldest first. Nobody takes
  // them in play, so only the latest kLogLimit are kept.
  static constexpr size_t kLogLimit = 4096;
  std::vector<Playback> TakePlaybacks();

  bool headless() const { return headless_; }
  // Whether sound reaches a device (false headless, before the first
  // playback and when no device could be opened).
  bool hasDevice() const { return device_ != nullptr; }

 private:
  friend class AudioSource;
  static int Index(AudioGroup g) { return g == AudioGroup::kMusic ? 1 : 0; }
  // A source started playing: log it and follow it from now on.
  void Played(AudioSource& s);
  // A source is disabled or destroyed: forget it, free its voice.
  void Release(AudioSource& s);
  friend class AudioListener;
  void Listen(AudioListener* l);
  void Unlisten(AudioListener* l);

  const Time& time_;
  bool headless_;
  bool deviceTried_ = false;
  bool headphones_ = false;
  std::vector<Handle<AudioListener>> listeners_;  // the last one is heard
  float master_ = 1;
  float group_[2] = {1, 1};
  std::vector<AudioSource*> sources_;
  std::deque<Playback> log_;  // dropping the oldest of a full log stays cheap
  std::unique_ptr<AlDevice> device_;
};

}  // namespace nocta

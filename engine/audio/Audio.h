#pragma once
// Audio playback as the game sees it: the clip library, the volume settings,
// the log of playbacks, and (not headless) the sound device, opened on first
// need. Sources keep their own playing state on engine time; Advance brings
// the device in line with them once a frame. Backend headers stay in the
// backend's source file.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioSource.h"

namespace nocta {

struct Time;

class AlDevice;

// One Play() of a source, for the headless runner's dump.
struct Playback {
  double time = 0;     // engine time
  std::string source;  // the source object's path
  std::string clip;
  float pitch = 1;
  float volume = 1;
  bool loop = false;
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

  const Time& time_;
  bool headless_;
  bool deviceTried_ = false;
  float master_ = 1;
  float group_[2] = {1, 1};
  std::vector<AudioSource*> sources_;
  std::vector<Playback> log_;
  std::unique_ptr<AlDevice> device_;
};

}  // namespace nocta

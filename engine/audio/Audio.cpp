#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AlDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace nocta {

namespace {
// Also takes NaN to 0, which a tween or a script could write.
float ClampVolume(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }
}  // namespace

Audio::Audio(const Time& time, bool headless) : time_(time), headless_(headless) {}

// Defined here, where the device's type is complete.
Audio::~Audio() = default;

AudioClip* Audio::Clip(std::string_view name) const { return ClipLibrary::Find(name); }

void Audio::SetMasterVolume(float v) { master_ = ClampVolume(v); }

void Audio::SetGroupVolume(AudioGroup g, float v) { group_[Index(g)] = ClampVolume(v); }

float Audio::Gain(const AudioSource& s) const {
  return ClampVolume(s.volume) * group_[Index(s.group)] * master_;
}

std::vector<Playback> Audio::TakePlaybacks() {
  std::vector<Playback> out;
  out.swap(log_);
  return out;
}

void Audio::Played(AudioSource& s) {
  if (log_.size() >= kLogLimit) log_.erase(log_.begin());
  log_.push_back({time_.time, s.object().Path(), s.clip->name, s.pitch, s.volume, s.loop});
  if (!s.tracked_) {
    s.tracked_ = true;
    sources_.push_back(&s);
  }
}

void Audio::Release(AudioSource& s) {
  if (!s.tracked_) return;
  s.tracked_ = false;
  std::erase(sources_, &s);
  if (device_) device_->Release(s);
}

void Audio::Advance() {
  // Seeing every source once a frame applies the frame's changes of pitch
  // and loop (made in updates, routines and tweens) at this frame's time.
  bool any = false;
  for (AudioSource* s : sources_) any = s->isPlaying() || any;
  // The device is opened on the first frame that has something to play, so
  // a run that never plays a sound never touches it.
  if (!headless_ && !deviceTried_ && any) {
    deviceTried_ = true;
    device_ = AlDevice::Open();
  }
  if (!device_) return;
  // The device plays in real time, engine time runs at the time scale: the
  // device's rate follows the scale, and stands still with it.
  float scale = time_.timeScale;
  for (AudioSource* s : sources_) device_->Mirror(*s, Gain(*s), scale);
}

}  // namespace nocta

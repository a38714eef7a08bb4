#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/audio/AlDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace nocta {

namespace {
// Also takes NaN to 0, which a tween or a script could write.
float ClampVolume(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }

// The distance range as the device takes it: a near end above zero and a
// far end beyond it (the linear model divides by their difference).
void Range(const AudioSource& s, float* near, float* far) {
  *near = s.minDistance > 0.01f ? s.minDistance : 0.01f;
  *far = s.maxDistance > *near + 0.01f ? s.maxDistance : *near + 0.01f;
}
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

AudioListener* Audio::listener() const {
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
    if (AudioListener* l = it->get()) return l;
  return nullptr;
}

void Audio::Listen(AudioListener* l) {
  Unlisten(l);
  listeners_.emplace_back(l);
}

void Audio::Unlisten(AudioListener* l) {
  std::erase_if(listeners_, [l](const Handle<AudioListener>& h) { return !h || h.get() == l; });
}

Heard Audio::Hear(const AudioSource& s) const {
  Heard h;
  h.gain = Gain(s);
  const float blend = s.blend();
  if (!(blend > 0)) return h;
  Vec3 from;
  Quat turn;
  if (AudioListener* l = listener()) {
    from = l->transform().position();
    turn = l->transform().rotation();
  }
  // The source in the listener's frame: x to its right, z ahead.
  Vec3 rel = turn.Inverse() * (s.worldPosition() - from);
  h.distance = rel.Length();
  if (rel.x != 0 || rel.z != 0)
    h.azimuth = static_cast<float>(std::atan2(rel.x, rel.z) * 180.0 / 3.14159265358979);
  // The device's linear, clamped model: full up to the near end, silent
  // from the far end, the blend scaling how much of that fade applies.
  float near, far;
  Range(s, &near, &far);
  float fade = std::clamp((h.distance - near) / (far - near), 0.0f, 1.0f);
  h.gain *= 1 - blend * fade;
  return h;
}

void Audio::SetHeadphones(bool on) {
  if (on == headphones_) return;  // a device reset is heard: only on a change
  headphones_ = on;
  if (device_) device_->SetHeadphones(on);
}

void Audio::UseDevice(std::unique_ptr<AlDevice> device) {
  deviceTried_ = true;
  device_ = std::move(device);
  if (device_) device_->SetHeadphones(headphones_);
}

std::vector<Playback> Audio::TakePlaybacks() {
  std::vector<Playback> out(std::make_move_iterator(log_.begin()),
                            std::make_move_iterator(log_.end()));
  log_.clear();
  return out;
}

void Audio::Played(AudioSource& s) {
  if (log_.size() >= kLogLimit) log_.pop_front();
  Playback p{time_.time, s.object().Path(), s.clip->name, s.pitch, s.volume, s.loop, false, {}};
  // Only here, once a playback, is anything positional worked out without
  // a device: what the log reports.
  if (s.positional()) {
    p.positional = true;
    p.heard = Hear(s);
  }
  log_.push_back(p);
  if (onPlayed) onPlayed(s, log_.back());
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
    if (device_) device_->SetHeadphones(headphones_);
  }
  if (!device_) return;
  if (AudioListener* l = listener())
    device_->SetListener(l->transform().position(), l->transform().rotation());
  else
    device_->SetListener({}, {});
  // The device plays in real time, engine time runs at the time scale: the
  // device's rate follows the scale, and stands still with it.
  float scale = time_.timeScale;
  for (AudioSource* s : sources_) {
    Placement at;
    if (s->isPlaying() && s->positional()) {
      at.positional = true;
      at.position = s->worldPosition();
      at.rolloff = s->blend();
      Range(*s, &at.near, &at.far);
    }
    at.occlusion = std::clamp(s->occlusion, 0.0f, 1.0f);
    if (!(at.occlusion >= 0)) at.occlusion = 0;
    device_->Mirror(*s, Gain(*s), scale, at);
  }
}

}  // namespace nocta

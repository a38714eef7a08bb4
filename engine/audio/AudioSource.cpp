#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"

namespace nocta {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnStart", &AudioSource::playOnStart)
      .field("group", &AudioSource::group)
      .op("Play", &AudioSource::Play)
      .op("Stop", &AudioSource::Stop)
      .op("isPlaying", &AudioSource::isPlaying)
      .op("time", &AudioSource::time);
}

double AudioSource::rate() const {
  // Written so that NaN falls to the minimum as well.
  if (!(pitch > kMinRate)) return kMinRate;
  return std::min<double>(pitch, kMaxRate);
}

void AudioSource::Play() {
  head_.Stop();
  playing_ = nullptr;
  if (!clip || !isActiveAndEnabled()) return;
  playing_ = clip;
  ++plays_;
  head_.Start(service<Time>().time, clip->length(), rate(), loop);
  service<Audio>().Played(*this);
}

void AudioSource::Stop() {
  head_.Stop();
  playing_ = nullptr;
}

void AudioSource::Sync() const {
  if (!head_.playing()) return;
  if (clip != playing_) {
    head_.Stop();
    playing_ = nullptr;
    return;
  }
  head_.Update(service<Time>().time, rate(), loop);
}

bool AudioSource::isPlaying() const {
  Sync();
  return head_.playing();
}

double AudioSource::time() const {
  Sync();
  return head_.position();
}

void AudioSource::Started() {
  if (playOnStart) Play();
}

// Audio must let go of what it holds for us. (The engine tears the world
// down without callbacks, so these never run against a dead Audio.)
void AudioSource::Disabled() {
  Stop();
  if (tracked_) service<Audio>().Release(*this);
}

void AudioSource::Destroyed() {
  if (tracked_) service<Audio>().Release(*this);
}

}  // namespace nocta

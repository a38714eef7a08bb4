#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/Engine.h"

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
  Engine& engine = Engine::Get();
  playing_ = clip;
  ++plays_;
  head_.Start(engine.time().time, clip->length(), rate(), loop);
  engine.audio().Played(*this);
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
  head_.Update(Engine::Get().time().time, rate(), loop);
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

// The engine tears its audio down before the world's objects, without
// callbacks; while it exists, Audio must let go of what it holds for us.
void AudioSource::Disabled() {
  Stop();
  if (tracked_ && Engine::Exists()) Engine::Get().audio().Release(*this);
}

void AudioSource::Destroyed() {
  if (tracked_ && Engine::Exists()) Engine::Get().audio().Release(*this);
}

}  // namespace nocta

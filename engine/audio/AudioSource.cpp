/*
 * Drives a playhead from the component's fields and engine time. Play, PlayAt and PlayFrom all go
 * through Start, which restarts the playhead and reports the playback to Audio. Queries of the
 * playing state call Sync first, so even const calls can stop or re-anchor the playhead.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace nocta {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnStart", &AudioSource::playOnStart)
      .field("group", &AudioSource::group)
      .field("spatialBlend", &AudioSource::spatialBlend)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance)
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

void AudioSource::Play() { Start(false, {}, nullptr); }

void AudioSource::PlayAt(Vec3 world) { Start(true, world, nullptr); }

void AudioSource::PlayFrom(const Object& maker) {
  Start(true, maker.transform().position(), &maker);
}

void AudioSource::Start(bool placed, Vec3 at, const Object* maker) {
  head_.Stop();
  playing_ = nullptr;
  placed_ = placed;
  at_ = at;
  maker_ = const_cast<Object*>(maker);
  if (!clip || !isActiveAndEnabled()) return;
  playing_ = clip;
  ++plays_;
  head_.Start(service<Time>().time, clip->length(), rate(), loop);
  // Comes last because Played logs the clip's name and the placement, so the clip must be non-null
  // and both settled by now.
  service<Audio>().Played(*this);
}

Vec3 AudioSource::worldPosition() const {
  if (!placed_) return transform().position();
  // The maker's position is stored only when someone asks, so once it is gone the source stays at
  // the last position asked for.
  if (Object* m = maker_.get()) at_ = m->transform().position();
  return at_;
}

float AudioSource::blend() const {
  if (placed_) return 1;
  return spatialBlend > 0 ? std::min(spatialBlend, 1.0f) : 0.0f;
}

void AudioSource::Stop() {
  head_.Stop();
  playing_ = nullptr;
}

void AudioSource::Sync() const {
  if (!head_.playing()) return;
  // playing_ is the clip Start used; a mismatch means the field was reassigned, and the playhead's
  // length no longer fits.
  if (clip != playing_) {
    head_.Stop();
    playing_ = nullptr;
    return;
  }
  // Time up to now counts at the old rate: 0.5 s at pitch 1, then a change to 2, gives position
  // 0.5 and doubles only what follows.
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
  // Release clears tracked_, so this does nothing if Disabled has already let go.
  if (tracked_) service<Audio>().Release(*this);
}

}  // namespace nocta

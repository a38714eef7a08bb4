#include "engine/audio/AlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif
#if __has_include(<AL/efx.h>)
#include <AL/efx.h>
#define NOCTA_HAVE_EFX 1
#endif

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace nocta {

namespace {
// How far the device may wander from engine time before it is moved back.
// Seeking makes a small click, so small drift (a frame or two of jitter) is
// left alone.
constexpr double kDriftTolerance = 0.15;

// A muffled voice: its highs fall to this share (a wall takes the treble),
// its whole level to this one. Without filters only the level drops, more.
constexpr float kMuffledHighs = 0.12f, kMuffledLevel = 0.7f, kMuffledLevelUnfiltered = 0.45f;

ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }

// The world is left-handed (z forward), OpenAL right-handed (-z forward).
void ToAl(Vec3 v, ALfloat* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}
}  // namespace

// The filter functions come from the extension at run time: the browser's
// OpenAL has none, and a device may lack it.
struct AlDevice::Efx {
#ifdef NOCTA_HAVE_EFX
  LPALGENFILTERS genFilters = nullptr;
  LPALDELETEFILTERS deleteFilters = nullptr;
  LPALFILTERI filteri = nullptr;
  LPALFILTERF filterf = nullptr;
#endif
};

AlDevice::AlDevice(void* device, void* context, bool loopback)
    : device_(device), context_(context), loopback_(loopback) {
  // Linear and clamped: a source is silent beyond its far end, which keeps
  // a door across the house from being heard beside you.
  alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
#ifdef NOCTA_HAVE_EFX
  if (alcIsExtensionPresent(AsDevice(device_), "ALC_EXT_EFX")) {
    auto e = std::make_unique<Efx>();
    e->genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
    e->deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
    e->filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
    e->filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
    if (e->genFilters && e->deleteFilters && e->filteri && e->filterf) efx_ = std::move(e);
  }
#endif
}

std::unique_ptr<AlDevice> AlDevice::OpenLoopback(int sampleRate) {
#ifdef ALC_SOFT_loopback
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  if (!open) return nullptr;
  ALCdevice* device = open(nullptr);
  if (!device) return nullptr;
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                          ALC_STEREO_SOFT,
                          ALC_FORMAT_TYPE_SOFT,
                          ALC_FLOAT_SOFT,
                          ALC_FREQUENCY,
                          sampleRate,
#ifdef ALC_SOFT_HRTF
                          ALC_HRTF_SOFT,
                          ALC_FALSE,
#endif
                          0};
  ALCcontext* context = alcCreateContext(device, attrs);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<AlDevice>(new AlDevice(device, context, true));
#else
  (void)sampleRate;
  return nullptr;
#endif
}

std::vector<float> AlDevice::Render(int frames) {
  std::vector<float> out;
#ifdef ALC_SOFT_loopback
  if (!loopback_ || frames <= 0) return out;
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
      alcGetProcAddress(AsDevice(device_), "alcRenderSamplesSOFT"));
  if (!render) return out;
  out.resize(static_cast<size_t>(frames) * 2);
  render(AsDevice(device_), out.data(), frames);
#else
  (void)frames;
#endif
  return out;
}

bool AlDevice::SetHeadphones(bool on) {
#ifdef ALC_SOFT_HRTF
  ALCdevice* d = AsDevice(device_);
  if (!alcIsExtensionPresent(d, "ALC_SOFT_HRTF")) return false;
  auto reset = reinterpret_cast<LPALCRESETDEVICESOFT>(alcGetProcAddress(d, "alcResetDeviceSOFT"));
  if (!reset) return false;
  ALCint count = 0;
  alcGetIntegerv(d, ALC_NUM_HRTF_SPECIFIERS_SOFT, 1, &count);
  if (on && count <= 0) return false;  // the device offers none
  ALCint status = 0;
  alcGetIntegerv(d, ALC_HRTF_SOFT, 1, &status);
  if ((status != 0) != on) {
    const ALCint attrs[] = {ALC_HRTF_SOFT, on ? ALC_TRUE : ALC_FALSE, 0};
    if (!reset(d, attrs)) return false;
  }
  alcGetIntegerv(d, ALC_HRTF_SOFT, 1, &status);
  return status != 0;
#else
  (void)on;
  return false;
#endif
}

void AlDevice::SetListener(Vec3 position, Quat rotation) {
  if (position == listenerAt_ && rotation == listenerTurn_) return;
  listenerAt_ = position;
  listenerTurn_ = rotation;
  ALfloat at[3], orientation[6];
  ToAl(position, at);
  ToAl(rotation * Vec3::Forward(), orientation);
  ToAl(rotation * Vec3::Up(), orientation + 3);
  alListenerfv(AL_POSITION, at);
  alListenerfv(AL_ORIENTATION, orientation);
}

std::unique_ptr<AlDevice> AlDevice::Open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    Log::Info("audio: no sound device could be opened; the game plays silently");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    Log::Info("audio: the sound device could not be set up; the game plays silently");
    return nullptr;
  }
  return std::unique_ptr<AlDevice>(new AlDevice(device, context, false));
}

AlDevice::~AlDevice() {
  for (auto& [source, voice] : voices_) {
    alSourceStop(voice.source);
    alDeleteSources(1, &voice.source);
#ifdef NOCTA_HAVE_EFX
    if (voice.filter) efx_->deleteFilters(1, &voice.filter);
#endif
  }
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(AsContext(context_));
  alcCloseDevice(AsDevice(device_));
}

void AlDevice::ReportFailure(const char* what) {
  if (reported_) return;
  reported_ = true;
  Log::Info(std::string("audio: ") + what + "; some sounds stay silent");
}

unsigned AlDevice::Buffer(const AudioClip& clip) {
  if (auto it = buffers_.find(&clip); it != buffers_.end()) return it->second;
  const std::vector<float>& x = clip.samples();
  unsigned buffer = 0;
  if (!x.empty()) {
    // 16-bit samples: every device takes them, and they halve the memory.
    std::vector<int16_t> pcm(x.size());
    for (size_t i = 0; i < x.size(); ++i)
      pcm[i] = static_cast<int16_t>(std::lround(std::clamp(x[i], -1.0f, 1.0f) * 32767.0f));
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() == AL_NO_ERROR) {
      alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                   static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.sampleRate());
      if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        buffer = 0;
      }
    } else {
      buffer = 0;
    }
  }
  if (!buffer) ReportFailure(("clip \"" + clip.name + "\" could not be uploaded").c_str());
  buffers_[&clip] = buffer;  // a failure is not retried every frame
  return buffer;
}

void AlDevice::Place(Voice& v, const Placement& at, float gain) {
  int positional = at.positional ? 1 : 0;
  if (positional != v.positional) {
    v.positional = positional;
    // A flat voice sits on the listener, whichever way it turns.
    alSourcei(v.source, AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
    if (!positional) {
      alSource3f(v.source, AL_POSITION, 0, 0, 0);
      alSourcef(v.source, AL_ROLLOFF_FACTOR, v.rolloff = 0);
    }
    v.position = Vec3{1e30f, 0, 0};
  }
  if (positional) {
    if (at.position != v.position) {
      ALfloat p[3];
      ToAl(v.position = at.position, p);
      alSourcefv(v.source, AL_POSITION, p);
    }
    if (at.rolloff != v.rolloff) alSourcef(v.source, AL_ROLLOFF_FACTOR, v.rolloff = at.rolloff);
    if (at.near != v.near) alSourcef(v.source, AL_REFERENCE_DISTANCE, v.near = at.near);
    if (at.far != v.far) alSourcef(v.source, AL_MAX_DISTANCE, v.far = at.far);
  }
  if (!efx_) gain *= 1 - at.occlusion * (1 - kMuffledLevelUnfiltered);
  if (gain != v.gain) alSourcef(v.source, AL_GAIN, v.gain = gain);
#ifdef NOCTA_HAVE_EFX
  if (efx_ && at.occlusion != v.occlusion) {
    v.occlusion = at.occlusion;
    if (!v.filter && at.occlusion > 0) {
      alGetError();
      efx_->genFilters(1, &v.filter);
      if (alGetError() != AL_NO_ERROR) v.filter = 0;
      if (v.filter) efx_->filteri(v.filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    }
    if (v.filter) {
      efx_->filterf(v.filter, AL_LOWPASS_GAIN, 1 - at.occlusion * (1 - kMuffledLevel));
      efx_->filterf(v.filter, AL_LOWPASS_GAINHF, 1 - at.occlusion * (1 - kMuffledHighs));
      // Set again after every change: the source takes a copy of the filter.
      alSourcei(v.source, AL_DIRECT_FILTER, static_cast<ALint>(v.filter));
    }
  }
#endif
}

void AlDevice::Mirror(const AudioSource& s, float gain, float timeScale, const Placement& at) {
  const bool playing = s.isPlaying();
  auto it = voices_.find(&s);
  if (!playing) {
    if (it != voices_.end() && it->second.sounding) {
      alSourceStop(it->second.source);
      it->second.sounding = false;
    }
    return;
  }
  if (it == voices_.end()) {
    Voice v;
    alGetError();
    alGenSources(1, &v.source);
    if (alGetError() != AL_NO_ERROR) {
      ReportFailure("no more voices");
      return;
    }
    it = voices_.emplace(&s, v).first;
  }
  Voice& v = it->second;

  const AudioClip* clip = s.clip;  // what is playing: another clip would have stopped it
  if (v.clip != clip) {
    alSourceStop(v.source);
    v.sounding = false;
    v.buffer = Buffer(*clip);
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(v.buffer));
    v.clip = clip;
    v.plays = s.playCount() - 1;  // start it below
  }
  if (!v.buffer) return;

  Place(v, at, gain);
  const float pitch = static_cast<float>(s.rate() * timeScale);
  if (pitch > 0 && pitch != v.pitch) alSourcef(v.source, AL_PITCH, v.pitch = pitch);
  if (int loop = s.loop ? 1 : 0; loop != v.loop) alSourcei(v.source, AL_LOOPING, v.loop = loop);
  if (!(pitch > 0)) {  // engine time stands still
    if (v.sounding) alSourcePause(v.source);
    v.sounding = false;
    return;
  }

  const double want = s.time();
  if (v.plays != s.playCount()) {
    v.plays = s.playCount();
    // Rewound rather than stopped: a stopped source's buffers all count as
    // played, and the browser's OpenAL fails to seek into none of them.
    alSourceRewind(v.source);
    alSourcef(v.source, AL_SEC_OFFSET, static_cast<float>(want));
    alSourcePlay(v.source);
    v.sounding = true;
    return;
  }
  ALint state = AL_STOPPED;
  ALfloat offset = 0;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  alGetSourcef(v.source, AL_SEC_OFFSET, &offset);
  const double length = clip->length();
  double drift = offset - want;
  if (s.loop) drift = std::remainder(drift, length);
  const bool running = state == AL_PLAYING;
  v.sounding = true;
  if (running && std::abs(drift) <= kDriftTolerance) return;
  if (!running && !s.loop && length - want < kDriftTolerance) return;  // ends in a moment
  // Rewound and played again, as above: the browser's OpenAL may count
  // every buffer as played before it says the source has stopped.
  alSourceRewind(v.source);
  alSourcef(v.source, AL_SEC_OFFSET, static_cast<float>(want));
  alSourcePlay(v.source);
}

void AlDevice::Release(const AudioSource& s) {
  auto it = voices_.find(&s);
  if (it == voices_.end()) return;
  alSourceStop(it->second.source);
  alDeleteSources(1, &it->second.source);
#ifdef NOCTA_HAVE_EFX
  if (it->second.filter) efx_->deleteFilters(1, &it->second.filter);
#endif
  voices_.erase(it);
}

}  // namespace nocta

#include "engine/audio/AlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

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

ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }
}  // namespace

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
  return std::unique_ptr<AlDevice>(new AlDevice(device, context));
}

AlDevice::~AlDevice() {
  for (auto& [source, voice] : voices_) {
    alSourceStop(voice.source);
    alDeleteSources(1, &voice.source);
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

void AlDevice::Mirror(const AudioSource& s, float gain, float timeScale) {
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
    // Non-positional: the game's sounds are heard as they are.
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v.source, AL_POSITION, 0, 0, 0);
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

  if (gain != v.gain) alSourcef(v.source, AL_GAIN, v.gain = gain);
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
  ALfloat at = 0;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  alGetSourcef(v.source, AL_SEC_OFFSET, &at);
  const double length = clip->length();
  double drift = at - want;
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
  voices_.erase(it);
}

}  // namespace nocta

#pragma once
// A named mono clip of float samples in -1 ... 1.
//
// Clips of the library are described up front (name, sample rate, length)
// and synthesised the first time their samples are read. Playback state
// needs only the length, so a headless run never pays for synthesis; with a
// device, a clip is made when it is first uploaded.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

// Component first: Codec.h's component-handle codec needs it complete.
#include "engine/core/Component.h"

#include "engine/core/Codec.h"

namespace nocta {

class AudioClip {
 public:
  // Writes every sample of a clip; `out` is already sized and silent.
  using Recipe = void (*)(std::span<float> out, int sampleRate);

  // A clip of ready-made samples.
  AudioClip(std::string name, int sampleRate, std::vector<float> samples, bool loopable = false);
  // A clip of `frames` samples that `recipe` writes on first use.
  AudioClip(std::string name, int sampleRate, size_t frames, bool loopable, Recipe recipe);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string name;

  int sampleRate() const { return sampleRate_; }
  size_t frames() const { return frames_; }
  double length() const { return static_cast<double>(frames_) / sampleRate_; }
  // Made to repeat: its end runs on into its start without a seam.
  bool loopable() const { return loopable_; }
  // Synthesises the clip on the first call (main thread only).
  const std::vector<float>& samples() const;
  bool synthesised() const { return recipe_ == nullptr; }

 private:
  int sampleRate_;
  size_t frames_;
  bool loopable_;
  mutable Recipe recipe_ = nullptr;
  mutable std::vector<float> samples_;
};

// Scene files name a clip of the library by its name; null means no clip.
// An unknown name is bad content.
template <>
struct Codec<AudioClip*> {
  static void Read(AudioClip*& v, const Json& j, Resolver& r);
  static Json Write(AudioClip* const& v) { return v ? Json(v->name) : Json(); }
};

}  // namespace nocta

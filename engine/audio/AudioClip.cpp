#include "engine/audio/AudioClip.h"

#include <cassert>

#include "engine/audio/ClipLibrary.h"

namespace nocta {

AudioClip::AudioClip(std::string n, int sampleRate, std::vector<float> samples, bool loopable)
    : name(std::move(n)),
      sampleRate_(sampleRate),
      frames_(samples.size()),
      loopable_(loopable),
      samples_(std::move(samples)) {
  assert(sampleRate_ > 0 && "a clip needs a sample rate");
}

AudioClip::AudioClip(std::string n, int sampleRate, size_t frames, bool loopable, Recipe recipe)
    : name(std::move(n)),
      sampleRate_(sampleRate),
      frames_(frames),
      loopable_(loopable),
      recipe_(recipe) {
  assert(sampleRate_ > 0 && recipe_ && "a synthesised clip needs a rate and a recipe");
}

const std::vector<float>& AudioClip::samples() const {
  if (recipe_) {
    samples_.assign(frames_, 0.0f);
    recipe_(samples_, sampleRate_);
    recipe_ = nullptr;
  }
  return samples_;
}

void Codec<AudioClip*>::Read(AudioClip*& v, const Json& j, Resolver& r) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  r.Expect(j.is_string(), "an audio clip name", j);
  const std::string name = j.get<std::string>();
  v = ClipLibrary::Find(name);
  if (!v) r.Fail("unknown audio clip \"" + name + "\"");
}

}  // namespace nocta

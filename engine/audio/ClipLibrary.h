#pragma once
// The game's sounds, made in code (no sound files ship). Each clip is
// described on its first lookup and synthesised when its samples are first
// read; both are kept for the rest of the run, across engines, since a clip
// never changes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace nocta {

class ClipLibrary {
 public:
  static constexpr int kSampleRate = 44100;

  // The clip of that name; nullptr when the library has none.
  static AudioClip* Find(std::string_view name);
  // A new, not yet synthesised copy of the clip of that name, outside the
  // cache (measuring synthesis); nullptr when there is none.
  static std::unique_ptr<AudioClip> Make(std::string_view name);
  // Every name the library knows, in a fixed order.
  static std::vector<std::string> Names();
};

}  // namespace nocta

#pragma once
// Which volume setting a source follows: the pause menu sets one for music
// and one for effects, on top of the master volume.
// Component first: Codec.h's component-handle codec needs it complete.
#include "engine/core/Component.h"

#include "engine/core/Codec.h"

namespace nocta {

enum class AudioGroup { kEffects, kMusic };

const char* GroupName(AudioGroup g);

// Scene files write a group as "effects" or "music"; anything else is bad
// content.
template <>
struct Codec<AudioGroup> {
  static void Read(AudioGroup& v, const Json& j, Resolver& r);
  static Json Write(const AudioGroup& v) { return GroupName(v); }
};

}  // namespace nocta

#include "engine/audio/AudioGroup.h"

namespace nocta {

const char* GroupName(AudioGroup g) { return g == AudioGroup::kMusic ? "music" : "effects"; }

void Codec<AudioGroup>::Read(AudioGroup& v, const Json& j, Resolver& r) {
  r.Expect(j.is_string(), "\"music\" or \"effects\"", j);
  const std::string s = j.get<std::string>();
  if (s == "music") {
    v = AudioGroup::kMusic;
  } else if (s == "effects") {
    v = AudioGroup::kEffects;
  } else {
    r.Fail("unknown audio group \"" + s + "\" (\"music\" or \"effects\")");
  }
}

}  // namespace nocta

#include "engine/audio/Audio.h"

namespace nocta {
void Audio::Advance(double) { (void)headless_; }
}  // namespace nocta

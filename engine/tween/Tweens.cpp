#include "engine/tween/Tweens.h"

namespace nocta {
void Tweens::Advance(float, float) {}
void Tweens::CompleteAll() {}
}  // namespace nocta

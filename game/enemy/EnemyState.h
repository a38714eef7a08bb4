#pragma once
// The hunter's states. Other components compare with the numbers (Chase 4,
// Attack 5), so the values are fixed.
#include <cstdint>

#include "engine/core/Codec.h"

namespace nocta {

enum class EnemyState : int32_t { Walk = 0, Buser = 1, Wait = 2, View = 3, Chase = 4, Attack = 5 };

}  // namespace nocta

NOCTA_NAMED_ENUM(nocta::EnemyState, "Walk", "Buser", "Wait", "View", "Chase", "Attack")

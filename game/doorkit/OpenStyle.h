#pragma once
// How a kit door is worked: by its key while the knob is looked at, or by
// walking into its zone and out again.
#include <cstdint>

#include "engine/core/Codec.h"

namespace nocta {

enum class OpenStyle : int32_t { BUTTON = 0, AUTOMATIC = 1 };

}  // namespace nocta

NOCTA_NAMED_ENUM(nocta::OpenStyle, "BUTTON", "AUTOMATIC")

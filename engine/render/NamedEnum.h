#pragma once
// Scene files name enumeration values ("point", "cylinder"); the codec and
// NOCTA_NAMED_ENUM live with the other codecs.
#include "engine/core/TypeInfo.h"

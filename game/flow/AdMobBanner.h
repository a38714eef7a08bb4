#pragma once
// The game shows no banner adverts: a component with nothing to do, kept
// so that a scene may name it.
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class AdMobBanner : public Component {
  NOCTA_COMPONENT(AdMobBanner)
};

}  // namespace nocta

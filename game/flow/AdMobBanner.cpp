#include "game/flow/AdMobBanner.h"

namespace nocta {

void AdMobBanner::Describe(TypeBuilder<AdMobBanner>&) {}

}  // namespace nocta

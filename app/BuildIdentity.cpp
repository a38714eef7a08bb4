/*
 * Builds the identity string on the first call and reuses it.
 */
#include "app/BuildIdentity.h"

#include "BuildIdentity.inc"

namespace nocta {

const std::string& BuildIdentity() {
  static const std::string id = NOCTA_BUILD_IDENTITY;
  return id;
}

}  // namespace nocta

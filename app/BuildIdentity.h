#pragma once
// The identity of this build: its version, source commit and a hash of any
// uncommitted changes. A recording is only played back by the build that
// made it, since another build may simulate the same input differently.
#include <string>

namespace nocta {

const std::string& BuildIdentity();

}  // namespace nocta

#pragma once
// Numbers typed by a person (command line, timelines): the whole text must
// be the number, and it must be finite.
#include <string>

namespace nocta {

bool ParseNumber(const std::string& s, double& out);

}  // namespace nocta

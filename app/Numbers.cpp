/*
 * Converts text with std::stod and turns its exceptions into false: "12x" and "inf" are refused
 * after conversion, "1e999" by the exception.
 */
#include "app/Numbers.h"

#include <cmath>

namespace nocta {

bool ParseNumber(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

}  // namespace nocta

#include "engine/core/Log.h"

#include <cstdio>

namespace nocta {

void Log::Info(std::string_view m) {
  if (observer_) observer_(m);
  if (enabled()) std::fprintf(stdout, "%.*s\n", static_cast<int>(m.size()), m.data());
}

void Log::Error(std::string_view m) {
  if (observer_) observer_(m);
  if (enabled()) std::fprintf(stderr, "error: %.*s\n", static_cast<int>(m.size()), m.data());
}

}  // namespace nocta

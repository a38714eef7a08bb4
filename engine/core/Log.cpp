#include "engine/core/Log.h"

#include <cstdio>

namespace nocta {

void Log::Info(std::string_view m) {
  if (observer_) observer_(m);
  if (!enabled()) return;
  std::fprintf(stdout, "%.*s\n", static_cast<int>(m.size()), m.data());
  // A line at a time, also into a file or a pipe: whoever watches the log
  // sees it as it happens, and a killed game's log keeps its last lines.
  std::fflush(stdout);
}

void Log::Error(std::string_view m) {
  if (observer_) observer_(m);
  if (enabled()) std::fprintf(stderr, "error: %.*s\n", static_cast<int>(m.size()), m.data());
}

}  // namespace nocta

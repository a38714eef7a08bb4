#pragma once
// Runs the game from the command line: headless at a fixed frame time, or
// in a window.
#include "app/Options.h"

namespace nocta {

// Returns the process exit code: 0 done, 1 broken content or files,
// 2 a bad command line (checked before any window opens) or input timeline.
int RunGame(const Options& options);

}  // namespace nocta

#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/platform/WebPage.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = nocta::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "nocta: %s\n%s", error.c_str(), nocta::UsageText());
    // In the browser nobody reads the terminal: the page shows why, or its
    // loading screen would stay up for ever.
    nocta::web_page::GameStopped(error);
    return 2;
  }
  if (options->help) {
    std::fputs(nocta::UsageText(), stdout);
    return 0;
  }
  return nocta::RunGame(*options);
}

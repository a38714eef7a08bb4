#pragma once
// Where the game's data (scenes, prefabs, clips, shaders, release.json) is
// read from. Nothing of the source tree is compiled in: a build folder, an
// install or a copy of either runs from wherever it is put.
#include <string>
#include <vector>

namespace nocta {

struct AssetsSearch {
  std::string dir;                  // the first folder that holds scenes/; "" when none does
  std::vector<std::string> looked;  // the folders looked in, in order (for the error message)
};

// `variable` (NOCTA_ASSETS), when set and not empty, is the one place looked
// in. Otherwise, from the executable's folder: assets/ beside it (a build
// folder, where CMake links the source's assets), ../share/nocta/assets (an
// install), then ../assets and ../../assets (the tests and tools that a build
// puts in its subfolders).
AssetsSearch FindAssets(const std::string& exeDir, const char* variable);

// This process's: the data file's /assets in the browser, else FindAssets
// from the running executable and the environment. Looked up once.
const AssetsSearch& ProcessAssets();

}  // namespace nocta

#include "engine/core/AssetsFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace nocta {

namespace fs = std::filesystem;

AssetsSearch FindAssets(const std::string& exeDir, const char* variable) {
  AssetsSearch s;
  if (variable && *variable) {
    s.looked.push_back(variable);
  } else if (!exeDir.empty()) {
    fs::path exe(exeDir);
    for (const char* rel : {"assets", "../share/nocta/assets", "../assets", "../../assets"}) {
      // Near the root two of them are the same folder.
      std::string dir = (exe / rel).lexically_normal().string();
      if (std::find(s.looked.begin(), s.looked.end(), dir) == s.looked.end())
        s.looked.push_back(dir);
    }
  }
  for (const std::string& dir : s.looked) {
    std::error_code ec;
    if (fs::is_directory(fs::path(dir) / "scenes", ec)) {
      s.dir = dir;
      break;
    }
  }
  return s;
}

const AssetsSearch& ProcessAssets() {
  static const AssetsSearch found = [] {
#ifdef __EMSCRIPTEN__
    return AssetsSearch{"/assets", {"/assets"}};
#else
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return FindAssets(ec ? std::string() : exe.parent_path().string(), std::getenv("NOCTA_ASSETS"));
#endif
  }();
  return found;
}

}  // namespace nocta

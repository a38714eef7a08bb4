// Finding the assets from the executable's folder: a build folder's link
// beside it, an install's share/nocta/assets, the build's subfolders, and
// NOCTA_ASSETS over all of them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/AssetsFolder.h"
#include "tests/TempDir.h"

using namespace nocta;
namespace fs = std::filesystem;

namespace {

// An assets folder is one with scenes/ in it.
void MakeAssets(const fs::path& dir) { fs::create_directories(dir / "scenes"); }

TEST(AssetsFolder, FirstFolderWithScenesInOrder) {
  struct Case {
    const char* name;
    std::vector<const char*> folders;  // under the temporary root
    const char* exeDir;
    const char* found;  // "" for none
  };
  const Case cases[] = {
      {"beside wins over the install",
       {"usr/bin/assets", "usr/share/nocta/assets"},
       "usr/bin",
       "usr/bin/assets"},
      {"an install", {"usr/share/nocta/assets"}, "usr/bin", "usr/share/nocta/assets"},
      {"a test in a build's subfolder", {"build/assets"}, "build/tests", "build/assets"},
      {"a tool two folders down", {"build/assets"}, "build/engine/platform", "build/assets"},
      {"three folders down is too far", {"build/assets"}, "build/a/b/c", ""},
      {"nothing", {}, "usr/bin", ""},
  };
  for (const Case& c : cases) {
    test::TempDir root;
    for (const char* f : c.folders) MakeAssets(root.path() / f);
    fs::create_directories(root.path() / c.exeDir);
    // A folder named assets without scenes/ in it is passed over.
    fs::create_directories(root.path() / "usr/bin/assets/clips");
    AssetsSearch s = FindAssets(root / c.exeDir, nullptr);
    EXPECT_EQ(s.dir, *c.found ? root / c.found : "") << c.name;
  }
  // Near the root the folders looked in are named once each.
  EXPECT_EQ(FindAssets("/opt", nullptr).looked,
            (std::vector<std::string>{"/opt/assets", "/share/nocta/assets", "/assets"}));
}

TEST(AssetsFolder, VariableIsTheOnlyPlaceLookedIn) {
  test::TempDir root;
  MakeAssets(root.path() / "bin/assets");
  MakeAssets(root.path() / "mine");
  AssetsSearch s = FindAssets(root / "bin", (root / "mine").c_str());
  EXPECT_EQ(s.dir, root / "mine");
  // Named but empty: nothing, and the message names that folder alone, not
  // the assets beside the executable.
  fs::create_directories(root.path() / "empty");
  s = FindAssets(root / "bin", (root / "empty").c_str());
  EXPECT_EQ(s.dir, "");
  EXPECT_EQ(s.looked, std::vector<std::string>{root / "empty"});
  // Set to nothing counts as unset.
  EXPECT_EQ(FindAssets(root / "bin", "").dir, root / "bin/assets");
}

}  // namespace

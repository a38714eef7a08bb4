#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include <sys/resource.h>

#include "TempDir.h"
#include "engine/core/FileReplace.h"
#include "engine/core/Settings.h"
#include "engine/platform/PngWriter.h"

using namespace nocta;

namespace {

// A disk that fills after `bytes`: the process may write no file larger
// than that (the system then fails the write, as a full disk does), for
// as long as the guard lives.
class DiskFullAfter {
 public:
  explicit DiskFullAfter(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
    rlimit now = before_;
    now.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &now);
  }
  ~DiskFullAfter() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, oldSignal_);
  }

 private:
  rlimit before_{};
  void (*oldSignal_)(int) = nullptr;
};

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// Every writer of the player's files, on a disk that fills part-way: the
// write reports failure, the file that was there is kept byte for byte,
// and no temporary file is left; with room again the same write succeeds.
TEST(FullDiskTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
  test::TempDir dir;
  std::vector<uint8_t> pixels(64 * 64 * 4);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7919 >> 3);
  struct Writer {
    const char* name;
    std::function<bool(const std::string&)> write;
  };
  const Writer writers[] = {
      {"settings",
       [](const std::string& p) {
         Settings s;
         s.musicVolume = 0.3f;
         return s.Save(p);
       }},
      {"screenshot",
       [&](const std::string& p) { return PngWriter::Write(p, 64, 64, pixels.data()); }},
      {"any file",
       [](const std::string& p) {
         std::string why;
         bool ok = ReplaceFile(p, std::string(4096, 'x'), why);
         EXPECT_EQ(ok, why.empty()) << why;
         return ok;
       }},
  };
  for (const Writer& w : writers) {
    std::string path = dir / (std::string(w.name) + ".out");
    const std::string old = "what the player had";
    std::ofstream(path) << old;
    {
      DiskFullAfter full(24);
      EXPECT_FALSE(w.write(path)) << w.name;
    }
    EXPECT_EQ(Read(path), old) << w.name;
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << w.name;
    EXPECT_TRUE(w.write(path)) << w.name;
    EXPECT_GT(Read(path).size(), old.size()) << w.name;
  }
}

// The settings written back read as they were saved.
TEST(FullDiskTest, ARewrittenSettingsFileReadsBack) {
  test::TempDir dir;
  std::string path = dir / "settings.json";
  Settings s;
  s.musicVolume = 0.3f;
  ASSERT_TRUE(s.Save(path));
  {
    DiskFullAfter full(8);
    Settings other;
    other.musicVolume = 0.9f;
    EXPECT_FALSE(other.Save(path));
  }
  EXPECT_FLOAT_EQ(Settings::Load(path).musicVolume, 0.3f);
}

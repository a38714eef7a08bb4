#include "engine/core/FileReplace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace nocta {

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& why) {
  std::string tmp = path + ".tmp";
  std::error_code ec;
  // Never over something that is not a file: the rename would fail and
  // leave the temporary file behind, or writing to a pipe would block.
  for (const std::string& p : {path, tmp}) {
    auto status = std::filesystem::status(p, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
      why = p + " is not a file";
      return false;
    }
  }
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    why = std::strerror(errno);
    return false;
  }
  // Every step is checked: a full disk often shows only at the flush or
  // the close, when the buffered bytes reach it.
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = ok && std::fflush(f) == 0;
  int err = ok ? 0 : errno;
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    why = std::strerror(err ? err : EIO);
    std::filesystem::remove(tmp, ec);
  }
  return ok;
}

}  // namespace nocta

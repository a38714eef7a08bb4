#include "engine/core/DataFolder.h"

#include <utility>

namespace nocta {

namespace {
std::string& Current() {
  static std::string folder;
  return folder;
}
std::function<void()>& WriteHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void DataFolderWritten() {
  if (WriteHook()) WriteHook()();
}

void SetDataFolderWriteHook(std::function<void()> hook) { WriteHook() = std::move(hook); }

const std::string& DataFolder() { return Current(); }

void SetDataFolder(std::string_view path) {
  // "/" ends up empty and so unsets the folder: the root is never the
  // game's data folder.
  while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.remove_suffix(1);
  Current() = std::string(path);
}

}  // namespace nocta

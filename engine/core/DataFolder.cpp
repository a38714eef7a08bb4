#include "engine/core/DataFolder.h"

namespace nocta {

void DataFolder::Set(std::string_view path) {
  // "/" ends up empty and so unsets the folder: the root is never the
  // game's data folder.
  while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.remove_suffix(1);
  path_ = std::string(path);
}

}  // namespace nocta

#pragma once
// Writing a file so that a failure never costs what was there: the bytes go
// to a temporary file beside it, which replaces the old file only once all
// of it is written and flushed. A full disk, a size limit or a missing
// folder leaves the old file as it was and no temporary file behind.
#include <string>
#include <string_view>

namespace nocta {

// Replaces the file at `path` with `bytes`. On failure returns false with
// the reason in `why` (the system's words); `path` is then untouched. Only
// a regular file is ever replaced: a folder or a pipe there is refused.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& why);

}  // namespace nocta

#pragma once
// The game's writable data folder (settings and screenshots go there), a
// service of the engine (engine/core/Services.h). The app sets it at start-up
// from the platform (on desktop SDL_GetPrefPath("nocta", "nocta")); tests
// point it at a temporary folder. Empty until set: then nothing that would go
// there is written.
#include <functional>
#include <string>
#include <string_view>

namespace nocta {

class DataFolder {
 public:
  // Without a trailing separator, so file names are appended as "/name".
  const std::string& path() const { return path_; }
  bool empty() const { return path_.empty(); }
  // A trailing '/' or '\' is dropped; an empty path unsets the folder.
  void Set(std::string_view path);

  // Writers call this once they have written a file into the folder; the
  // platform's hook (in the browser: a copy to the page's storage) runs then.
  void Written() const {
    if (hook_) hook_();
  }
  void SetWriteHook(std::function<void()> hook) { hook_ = std::move(hook); }

 private:
  std::string path_;
  std::function<void()> hook_;
};

}  // namespace nocta

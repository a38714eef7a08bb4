#pragma once
// What the desktop platform tells the game about the machine: the user's
// preferred language, the writable data folder, and pictures of the screen.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ScreenGrab.h"

namespace nocta {

class SdlPlatform;

// The first of the user's preferred locales ("ja_JP", "en_US"), or empty.
std::string PreferredLocale();
// The per-user folder the game may write to (created if needed), or empty.
std::string PreferencesFolder();

// Screen pictures through the window's capture of the finished frame.
class SdlScreenGrab : public ScreenGrab {
 public:
  explicit SdlScreenGrab(SdlPlatform& platform) : platform_(platform) {}
  void Grab(std::function<void(const ScreenImage&)> done) override;
  bool SavePng(const std::string& path, const ScreenImage& image) override;

 private:
  SdlPlatform& platform_;
  std::vector<std::function<void(const ScreenImage&)>> waiting_;
};

}  // namespace nocta

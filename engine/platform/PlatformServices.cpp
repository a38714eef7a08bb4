#include "engine/platform/PlatformServices.h"

#include <SDL.h>

#include "engine/core/DataFolder.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/WebPage.h"

namespace nocta {

std::string PreferredLocale() {
  std::string tag;
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    if (list[0].language) {
      tag = list[0].language;
      if (list[0].country) tag += std::string("_") + list[0].country;
    }
    SDL_free(list);
  }
  return tag;
}

std::string PreferencesFolder() {
  std::string path;
  if (char* p = SDL_GetPrefPath("nocta", "nocta")) {
    path = p;
    SDL_free(p);
  }
  return path;
}

void SdlScreenGrab::Grab(std::function<void(const ScreenImage&)> done) {
  waiting_.push_back(std::move(done));
  if (waiting_.size() > 1) return;  // the capture is already asked for
  platform_.CaptureNextFrame([this](const ScreenImage& image) {
    auto callbacks = std::move(waiting_);
    waiting_.clear();
    for (auto& cb : callbacks) cb(image);
  });
}

bool SdlScreenGrab::SavePng(const std::string& path, const ScreenImage& image) {
  if (!ScreenCapture::WritePng(path, image)) return false;
  // A page cannot write to the player's folders: in the browser the picture
  // goes to the player as a download, and only its name stays behind.
  web_page::OfferDownload(path, "image/png", true);
  platform_.engine().dataFolder().Written();
  return true;
}

}  // namespace nocta

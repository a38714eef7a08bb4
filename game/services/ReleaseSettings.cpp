/*
 * Reads the ad ids and the store, developer and share addresses from a JSON file into a
 * ReleaseSettings, and finds the settings in use through Services. Loading is strict: an unknown
 * key, a value that is not text or a malformed address throws ContentError, so a caller never
 * receives half-read settings.
 */
#include "game/services/ReleaseSettings.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Codec.h"
#include "engine/core/Content.h"
#include "engine/core/Services.h"
#include "engine/core/SystemOpener.h"

namespace nocta {

const ReleaseSettings& ReleaseSettings::Of(const Services& services) {
  // Built once and kept for the whole run, so the reference returned stays valid when no settings
  // were provided.
  static const ReleaseSettings defaults;
  const ReleaseSettings* provided = services.Find<ReleaseSettings>();
  return provided ? *provided : defaults;
}

ReleaseSettings ReleaseSettings::Load(const std::string& path) {
  constexpr size_t kMaxBytes = 64u << 10;
  ReleaseSettings s;
  std::error_code ec;
  // A missing file is no error and gives the defaults, as does a path whose check fails, since ec
  // takes the failure instead of an exception.
  if (!std::filesystem::exists(path, ec)) return s;
  // Both name the file themselves and cut what they quote.
  nlohmann::json j = ParseJson(ReadFileText(path, kMaxBytes), path);
  if (!j.is_object()) throw ContentError(path + ": not an object");
  // The tables point into the local s, so a match yields the very field to fill; keys absent from
  // the file leave their field at its default.
  const std::pair<const char*, std::string*> ids[] = {{"adAppId", &s.adAppId},
                                                      {"adUnitId", &s.adUnitId}};
  const std::pair<const char*, std::string*> addresses[] = {
      {"androidStoreUrl", &s.androidStoreUrl},
      {"iosStoreUrl", &s.iosStoreUrl},
      {"androidDeveloperUrl", &s.androidDeveloperUrl},
      {"iosDeveloperUrl", &s.iosDeveloperUrl},
      {"shareUrl", &s.shareUrl}};
  for (auto& [key, value] : j.items()) {
    std::string* out = nullptr;
    bool address = false;
    for (auto& [name, field] : ids)
      if (key == name) out = field;
    for (auto& [name, field] : addresses)
      if (key == name) out = field, address = true;
    if (!out) throw ContentError(path + ": " + Quoted(key) + ": unknown setting");
    if (!value.is_string())
      throw ContentError(path + ": " + key + ": expected a text, got " + Shown(value));
    std::string text = value.get<std::string>();
    // The shared link is written after the text, so it may start with the
    // space between them; the addresses that are opened go as they stand.
    std::string bare = text;
    // Only the copy being checked loses its leading spaces; the text is stored with them.
    if (out == &s.shareUrl)
      while (!bare.empty() && bare.front() == ' ') bare.erase(0, 1);
    if (address && !IsWebAddress(bare))
      throw ContentError(path + ": " + key + ": not an http or https address: " + Quoted(text));
    *out = std::move(text);
  }
  return s;
}

}  // namespace nocta

/*
 * Reads the player's settings from a JSON file and writes them back. Loading starts from the
 * defaults, overwrites each value whose key holds the right type, and ends with Clamp(), so one
 * bad entry costs only itself, while text that does not parse costs them all. Saving writes the
 * values as they stand, without clamping them first.
 */
#include "engine/core/Settings.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/FileReplace.h"
#include "engine/core/Log.h"

namespace nocta {

namespace {
// NaN needs the first test, since it fails both comparisons and would come out unchanged. An
// infinity gives the fallback, not the nearer bound: a lookSensitivity of 50 becomes 3, but one of
// 1e300 loads as infinity and becomes 1.
float Within(float v, float lo, float hi, float fallback) {
  if (!std::isfinite(v)) return fallback;
  return v < lo ? lo : (v > hi ? hi : v);
}
}  // namespace

void Settings::Clamp() {
  Settings d;
  masterVolume = Within(masterVolume, 0, 1, d.masterVolume);
  musicVolume = Within(musicVolume, 0, 1, d.musicVolume);
  effectsVolume = Within(effectsVolume, 0, 1, d.effectsVolume);
  brightness = Within(brightness, 0.5f, 1.5f, d.brightness);
  lookSensitivity = Within(lookSensitivity, 0.2f, 3, d.lookSensitivity);
  // 0 means automatic and lies outside the range; clamped like the rest it would turn into 0.5.
  if (renderScale != 0) renderScale = Within(renderScale, 0.5f, 1, d.renderScale);
}

Settings Settings::Load(const std::string& path) {
  Settings s;
  std::error_code ec;
  // With `ec` this test does not throw; an error counts as a missing file and gives the defaults
  // without a log line.
  if (!std::filesystem::exists(path, ec)) return s;
  try {
    // Only a small regular file is read: a pipe or a device in its place
    // would block the start or never end.
    nlohmann::json j = nlohmann::json::parse(ReadFileText(path, 64 << 10));
    if (!j.is_object()) throw std::runtime_error("not an object");
    // A missing key or a value of another type leaves `out` at its default.
    auto num = [&](const char* key, float& out) {
      if (!j.contains(key) || !j[key].is_number()) return;
      double d = j[key].get<double>();
      // Beyond float's range the conversion is undefined; Clamp() puts
      // the infinity back in range.
      out = std::fabs(d) <= std::numeric_limits<float>::max()
                ? static_cast<float>(d)
                : std::numeric_limits<float>::infinity();
    };
    num("masterVolume", s.masterVolume);
    num("musicVolume", s.musicVolume);
    num("effectsVolume", s.effectsVolume);
    num("brightness", s.brightness);
    num("lookSensitivity", s.lookSensitivity);
    auto flag = [&](const char* key, bool& out) {
      if (j.contains(key) && j[key].is_boolean()) out = j[key].get<bool>();
    };
    flag("invertY", s.invertY);
    flag("headphones", s.headphones);
    flag("captions", s.captions);
    if (j.contains("textLanguage") && j["textLanguage"].is_string()) {
      std::string lang = j["textLanguage"].get<std::string>();
      if (lang == "ja" || lang == "en") s.textLanguage = lang;
    }
    num("renderScale", s.renderScale);  // "auto" (or anything else) keeps automatic
  } catch (const std::exception& e) {
    Log::Error("settings " + path + " unreadable, using defaults: " + e.what());
    return Settings{};
  }
  s.Clamp();
  return s;
}

bool Settings::Save(const std::string& path) const {
  nlohmann::json j{{"masterVolume", masterVolume},       {"musicVolume", musicVolume},
                   {"effectsVolume", effectsVolume},     {"brightness", brightness},
                   {"lookSensitivity", lookSensitivity}, {"invertY", invertY},
                   {"headphones", headphones},           {"captions", captions}};
  // Written only after a choice, so a file without the key loads back as no choice made.
  if (!textLanguage.empty()) j["textLanguage"] = textLanguage;
  if (renderScale == 0)
    j["renderScale"] = "auto";
  else
    j["renderScale"] = renderScale;
  std::string why;
  if (ReplaceFile(path, j.dump(1) + "\n", why)) return true;
  Log::Error("settings: cannot save " + path + " (" + why + "); the saved settings are kept");
  return false;
}

}  // namespace nocta

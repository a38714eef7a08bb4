#include "engine/core/Settings.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace nocta {

namespace {
float Within(float v, float lo, float hi, float fallback) {
  if (!std::isfinite(v)) return fallback;
  return v < lo ? lo : (v > hi ? hi : v);
}
}  // namespace

Settings& Settings::current() {
  static Settings s;
  return s;
}

void Settings::Clamp() {
  Settings d;
  masterVolume = Within(masterVolume, 0, 1, d.masterVolume);
  musicVolume = Within(musicVolume, 0, 1, d.musicVolume);
  effectsVolume = Within(effectsVolume, 0, 1, d.effectsVolume);
  brightness = Within(brightness, 0.5f, 1.5f, d.brightness);
  lookSensitivity = Within(lookSensitivity, 0.2f, 3, d.lookSensitivity);
  if (renderScale != 0) renderScale = Within(renderScale, 0.5f, 1, d.renderScale);
}

Settings Settings::Load(const std::string& path) {
  Settings s;
  std::ifstream in(path);
  if (!in) return s;
  try {
    nlohmann::json j = nlohmann::json::parse(in);
    if (!j.is_object()) throw std::runtime_error("not an object");
    auto num = [&](const char* key, float& out) {
      if (j.contains(key) && j[key].is_number()) out = j[key].get<float>();
    };
    num("masterVolume", s.masterVolume);
    num("musicVolume", s.musicVolume);
    num("effectsVolume", s.effectsVolume);
    num("brightness", s.brightness);
    num("lookSensitivity", s.lookSensitivity);
    if (j.contains("invertY") && j["invertY"].is_boolean()) s.invertY = j["invertY"].get<bool>();
    num("renderScale", s.renderScale);  // "auto" (or anything else) keeps automatic
  } catch (const std::exception& e) {
    Log::Error("settings " + path + " unreadable, using defaults: " + e.what());
    return Settings{};
  }
  s.Clamp();
  return s;
}

bool Settings::Save(const std::string& path) const {
  nlohmann::json j{{"masterVolume", masterVolume}, {"musicVolume", musicVolume},
                   {"effectsVolume", effectsVolume}, {"brightness", brightness},
                   {"lookSensitivity", lookSensitivity}, {"invertY", invertY}};
  if (renderScale == 0)
    j["renderScale"] = "auto";
  else
    j["renderScale"] = renderScale;
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) return false;
    out << j.dump(1) << "\n";
    if (!out) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace nocta

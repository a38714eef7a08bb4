#pragma once
// The player's settings, the only thing the game keeps on disk: volumes,
// brightness, look sensitivity, inverted look, the render scale, headphone
// sound, captions and the text language. A
// missing or broken file means defaults; values out of range are brought
// back into range. The engine keeps one as a service (engine/core/Services.h):
// the app loads the player's file into it at start-up.
#include <string>

namespace nocta {

struct Settings {
  float masterVolume = 1;
  float musicVolume = 1;
  float effectsVolume = 1;
  float brightness = 1;       // 0.5 ... 1.5
  float lookSensitivity = 1;  // 0.2 ... 3
  bool invertY = false;
  // The 3D view's resolution as a fraction of the screen's, 0.5 ... 1, or
  // 0 for automatic (engine/render/RenderScale.h); "auto" in the file.
  float renderScale = 0;
  bool headphones = false;  // HRTF where the device has it
  bool captions = false;    // short captions for the sounds that matter
  // "ja" or "en" once the player has chosen (engine/core/TextTable.h);
  // empty until then: Japanese texts, and the system's language where a
  // screen follows it.
  std::string textLanguage;

  // Reads `path`; any problem gives the defaults (and says so in the log).
  static Settings Load(const std::string& path);
  // Writes atomically (engine/core/FileReplace.h): on any failure, a full
  // disk included, the old file stays as it was, the log says why in one
  // line, and the result is false.
  bool Save(const std::string& path) const;
  void Clamp();
};

}  // namespace nocta

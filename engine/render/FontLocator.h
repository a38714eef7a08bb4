#pragma once
// Finds the system's font for a language through fontconfig. The game's
// texts are Japanese and the font comes from the system, not the assets.
#include <stdexcept>
#include <string>

namespace nocta {

// No usable font: the message says what to install. The app turns it into
// a clean exit.
class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FontFile {
  std::string path;
  int faceIndex = 0;  // within a collection (.ttc)
  std::string family;
};

class FontLocator {
 public:
  // The best sans-serif face that fontconfig says covers `language` (an
  // RFC 3066 tag such as "ja"). Throws FontError when none does: fontconfig
  // always offers some font, so coverage is checked, not just a match.
  static FontFile Find(const std::string& language = "ja",
                       const std::string& family = "Noto Sans CJK JP");
};

}  // namespace nocta

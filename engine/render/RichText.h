#pragma once
// UTF-8 text with colour tags: <color=name> or <color=#rrggbb[aa]> starts a
// colour, </color> returns to the one before (tags nest). A tag that is not
// understood, or a colour that does not parse, stays in the text as written
// so the mistake shows on screen instead of vanishing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace nocta {

struct StyledChar {
  char32_t code;
  Color color;
};

class RichText {
 public:
  // Characters with their colours. Without `rich`, tags are plain text.
  // Malformed UTF-8 becomes U+FFFD, one per bad byte.
  static std::vector<StyledChar> Parse(std::string_view utf8, Color base, bool rich = true);
  // red, green, blue, white, black, yellow, cyan, magenta, grey/gray,
  // orange (any case), or #rrggbb / #rrggbbaa; the base alpha multiplies.
  static bool ParseColor(std::string_view text, Color& out);
  static std::u32string DecodeUtf8(std::string_view utf8);
};

}  // namespace nocta

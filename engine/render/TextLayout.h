#pragma once
// Lines and pen positions of a run of styled characters: explicit line
// breaks, and wrapping at a width between words of Latin text or between
// any two CJK characters (Japanese has no spaces), without starting a line
// with closing punctuation or ending one with an opening bracket. A word
// wider than the line breaks between characters.
#include <vector>

#include "engine/render/RichText.h"

namespace nocta {

// Sizes of a font at a pixel size (the font the text is drawn with).
class GlyphMetrics {
 public:
  virtual ~GlyphMetrics() = default;
  virtual float Advance(char32_t code, float pixelSize) const = 0;
  virtual float Ascender(float pixelSize) const = 0;    // above the baseline, > 0
  virtual float LineHeight(float pixelSize) const = 0;  // baseline to baseline
};

enum class HAlign { kLeft, kCenter, kRight };
enum class VAlign { kTop, kMiddle, kBottom };

struct PlacedGlyph {
  char32_t code;
  Color color;
  float x, baseline;  // pen position; y grows downwards from the block's top
};

struct TextLine {
  int first = 0, count = 0;  // into TextBlock::glyphs
  float width = 0;
};

struct TextBlock {
  std::vector<PlacedGlyph> glyphs;  // spaces and breaks are left out
  std::vector<TextLine> lines;
  float width = 0, height = 0;
};

class TextLayout {
 public:
  // `maxWidth` <= 0 wraps only at explicit breaks. `lineSpacing` scales the
  // font's line height.
  static TextBlock Layout(const std::vector<StyledChar>& text, const GlyphMetrics& font,
                          float pixelSize, float maxWidth, float lineSpacing = 1);
  // Offset that puts the block into a rectangle `w` × `h` (y down from its
  // top): lines move sideways by their own width, the block up or down by
  // its height.
  static void Align(TextBlock& block, float w, float h, HAlign ha, VAlign va);

  static bool IsCjk(char32_t c);
  static bool NoBreakBefore(char32_t c);  // closing punctuation, small kana, ー
  static bool NoBreakAfter(char32_t c);   // opening brackets
  // May a line end between a and b (the text's own wish, before widths)?
  static bool CanBreakBetween(char32_t a, char32_t b);
};

}  // namespace nocta

#include "engine/render/TextLayout.h"

#include <algorithm>
#include <string_view>

namespace nocta {

namespace {
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

constexpr std::u32string_view kClosing =
    U"、。，．,.・：；:;？！?!ー～…‥）)]］｝}"
    U"」』】〉》〕〙〗’”ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ々";
constexpr std::u32string_view kOpening = U"（([［｛{「『【〈《〔〘〖‘“";
}  // namespace

bool TextLayout::IsCjk(char32_t c) {
  return (c >= 0x2e80 && c <= 0x9fff) ||  // radicals, CJK punctuation, kana, ideographs
         (c >= 0xf900 && c <= 0xfaff) ||  // compatibility ideographs
         (c >= 0xff00 && c <= 0xffef) ||  // full-width forms
         (c >= 0x20000 && c <= 0x3ffff);  // rare ideographs
}

bool TextLayout::NoBreakBefore(char32_t c) { return kClosing.find(c) != kClosing.npos; }
bool TextLayout::NoBreakAfter(char32_t c) { return kOpening.find(c) != kOpening.npos; }

bool TextLayout::CanBreakBetween(char32_t a, char32_t b) {
  if (NoBreakBefore(b) || NoBreakAfter(a)) return false;
  if (IsSpace(a)) return !IsSpace(b);
  return IsCjk(a) || IsCjk(b);
}

TextBlock TextLayout::Layout(const std::vector<StyledChar>& text, const GlyphMetrics& font,
                             float px, float maxWidth, float lineSpacing) {
  TextBlock block;
  float lineHeight = font.LineHeight(px) * lineSpacing;
  float ascender = font.Ascender(px);
  std::vector<float> advance(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    advance[i] = text[i].code == U'\n' ? 0 : font.Advance(text[i].code, px);

  // Emits text[from, to) as one line, leaving out spaces at its ends.
  auto emit = [&](size_t from, size_t to) {
    while (from < to && IsSpace(text[from].code)) ++from;
    size_t end = to;
    while (end > from && IsSpace(text[end - 1].code)) --end;
    TextLine line;
    line.first = static_cast<int>(block.glyphs.size());
    float baseline = ascender + lineHeight * block.lines.size();
    float x = 0;
    for (size_t i = from; i < end; ++i) {
      if (!IsSpace(text[i].code) && text[i].code != U'\r')
        block.glyphs.push_back({text[i].code, text[i].color, x, baseline});
      x += advance[i];
    }
    line.count = static_cast<int>(block.glyphs.size()) - line.first;
    line.width = x;
    block.lines.push_back(line);
    block.width = std::max(block.width, x);
  };

  size_t start = 0;
  size_t lastBreak = 0;  // a line may end before this index (0: no chance yet)
  float width = 0;       // of text[start, i)
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i].code;
    if (c == U'\n') {
      emit(start, i);
      start = i + 1, lastBreak = 0, width = 0;
      continue;
    }
    if (i > start && CanBreakBetween(text[i - 1].code, c)) lastBreak = i;
    // Spaces may hang past the edge: they are trimmed from the line's end.
    bool overflow = maxWidth > 0 && !IsSpace(c) && width + advance[i] > maxWidth && i > start;
    if (overflow) {
      size_t cut = lastBreak > start ? lastBreak : i;
      emit(start, cut);
      start = cut, lastBreak = 0, width = 0;
      while (start < i && IsSpace(text[start].code)) ++start;
      for (size_t k = start; k < i; ++k) width += advance[k];
      for (size_t k = start + 1; k <= i; ++k)
        if (CanBreakBetween(text[k - 1].code, text[k].code)) lastBreak = k;
    }
    width += advance[i];
  }
  if (start < text.size() || (!text.empty() && text.back().code == U'\n')) emit(start, text.size());
  block.height = lineHeight * block.lines.size();
  return block;
}

void TextLayout::Align(TextBlock& block, float w, float h, HAlign ha, VAlign va) {
  float k = ha == HAlign::kLeft ? 0 : ha == HAlign::kCenter ? 0.5f : 1;
  float dy = va == VAlign::kTop ? 0 : (h - block.height) * (va == VAlign::kMiddle ? 0.5f : 1);
  for (auto& line : block.lines) {
    float dx = (w - line.width) * k;
    for (int i = line.first; i < line.first + line.count; ++i) {
      block.glyphs[i].x += dx;
      block.glyphs[i].baseline += dy;
    }
  }
}

}  // namespace nocta

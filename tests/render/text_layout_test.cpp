#ifdef NOCTA_RENDER_TESTS
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

using namespace nocta;

namespace {

// Every character 10 wide at size 10, so widths are counts of characters.
class FixedFont : public GlyphMetrics {
 public:
  float Advance(char32_t, float px) const override { return px; }
  float Ascender(float px) const override { return px * 0.8f; }
  float LineHeight(float px) const override { return px * 1.5f; }
};

// The lines of `text` wrapped at `width` (10 per character), as UTF-8.
std::vector<std::u32string> Lines(const std::u32string& text, float width) {
  std::vector<StyledChar> chars;
  for (char32_t c : text) chars.push_back({c, {}});
  TextBlock b = TextLayout::Layout(chars, FixedFont(), 10, width);
  std::vector<std::u32string> out;
  for (auto& l : b.lines) {
    std::u32string s;
    for (int i = l.first; i < l.first + l.count; ++i) s.push_back(b.glyphs[i].code);
    out.push_back(s);
  }
  return out;
}

using L = std::vector<std::u32string>;

}  // namespace

TEST(TextLayout, WrapsLatinAtSpacesAndLongWordsAnywhere) {
  EXPECT_EQ(Lines(U"the quick brown fox", 100), (L{U"thequick", U"brownfox"}));
  EXPECT_EQ(Lines(U"the quick brown fox", 0), (L{U"thequickbrownfox"}));  // no wrapping
  EXPECT_EQ(Lines(U"abcdefghij", 40), (L{U"abcd", U"efgh", U"ij"}));
  EXPECT_EQ(Lines(U"ok   ", 20), (L{U"ok"}));  // spaces hang past the edge
  EXPECT_EQ(Lines(U"a\nb\n\nc", 100), (L{U"a", U"b", U"", U"c"}));
  EXPECT_EQ(Lines(U"a\n", 100), (L{U"a", U""}));
  EXPECT_TRUE(Lines(U"", 100).empty());
}

TEST(TextLayout, WrapsJapaneseBetweenAnyCharactersButKeepsPunctuation) {
  EXPECT_EQ(Lines(U"あいうえおかきくけこ", 30), (L{U"あいう", U"えおか", U"きくけ", U"こ"}));
  EXPECT_EQ(Lines(U"あいう。えお", 30), (L{U"あい", U"う。え", U"お"}));  // 。 never starts
  EXPECT_EQ(Lines(U"あい「う」", 30), (L{U"あい", U"「う」"}));           // 「 never ends a line
  EXPECT_EQ(Lines(U"ノクタ is here", 60), (L{U"ノクタis", U"here"}));
  EXPECT_EQ(Lines(U"鍵をfind", 30), (L{U"鍵を", U"fin", U"d"}));
  // A run the rules cannot break at all still breaks rather than overflow.
  EXPECT_EQ(Lines(U"ーーーー", 20), (L{U"ーー", U"ーー"}));
}

TEST(TextLayout, AlignsLinesInTheRectangle) {
  std::vector<StyledChar> chars;
  for (char32_t c : std::u32string(U"ab\nabcd")) chars.push_back({c, {}});
  TextBlock b = TextLayout::Layout(chars, FixedFont(), 10, 0);
  EXPECT_FLOAT_EQ(b.width, 40);
  EXPECT_FLOAT_EQ(b.height, 30);
  EXPECT_FLOAT_EQ(b.glyphs[0].baseline, 8);
  EXPECT_FLOAT_EQ(b.glyphs[2].baseline, 23);
  TextLayout::Align(b, 100, 50, HAlign::kCenter, VAlign::kBottom);
  EXPECT_FLOAT_EQ(b.glyphs[0].x, 40);         // (100 - 20) / 2
  EXPECT_FLOAT_EQ(b.glyphs[2].x, 30);         // (100 - 40) / 2
  EXPECT_FLOAT_EQ(b.glyphs[0].baseline, 28);  // moved down by 50 - 30
  TextLayout::Align(b, 100, 50, HAlign::kRight, VAlign::kTop);
  EXPECT_FLOAT_EQ(b.glyphs[5].x, 30 + 30 + 60);  // its pen, plus both calls' offsets
}

// With the system font: Japanese is full width, and wrapped text stays
// inside its width. Skipped where the font is not installed.
TEST(TextLayout, SystemJapaneseFont) {
  std::unique_ptr<Font> font;
  try {
    font = Font::LoadSystemJapanese();
  } catch (const FontError& e) {
    GTEST_SKIP() << e.what();
  }
  EXPECT_NEAR(font->Advance(U'脱', 32), 32, 1);
  EXPECT_LT(font->Advance(U'i', 32), 16);
  EXPECT_GT(font->LineHeight(32), 32);
  std::vector<StyledChar> chars;
  for (char32_t c : std::u32string(U"日記によると、金庫の番号は三つの数字の和です。"))
    chars.push_back({c, {}});
  TextBlock b = TextLayout::Layout(chars, *font, 24, 200);
  EXPECT_GT(b.lines.size(), 1u);
  for (auto& l : b.lines) EXPECT_LE(l.width, 200);
}

TEST(FontLocator, MissingLanguageNamesThePackage) {
  try {
    FontLocator::Find("x-none-such", "No Such Family");
    FAIL() << "found a font for a language that does not exist";
  } catch (const FontError& e) {
    EXPECT_NE(std::string(e.what()).find("fonts-noto-cjk"), std::string::npos) << e.what();
  }
}

#endif  // NOCTA_RENDER_TESTS

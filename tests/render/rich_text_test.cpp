/*
 * Checks how RichText turns marked-up UTF-8 into characters that each carry a colour, then its
 * colour parser and its UTF-8 decoder on their own. The tag tests flatten the parsed result into a
 * text and a string of colour letters, so that one table row can state both. Markup that is not a
 * valid colour tag is expected to come out as ordinary text.
 */
#ifdef NOCTA_RENDER_TESTS
#include <gtest/gtest.h>

#include "engine/render/RichText.h"

using namespace nocta;

namespace {

const Color kBase{0.9f, 0.9f, 0.9f, 0.5f};
const Color kRed{1, 0, 0, 0.5f};  // the base alpha carries into tags
// What #0080ff in the table below gives, as fractions of 255.
const Color kSky{0.0f, 0x80 / 255.0f, 1.0f, 0.5f};

// The text as UTF-8 plus one letter per character for its colour.
std::string Visible(const std::vector<StyledChar>& s, std::string* colours) {
  std::u32string u;
  colours->clear();
  for (auto& c : s) {
    u.push_back(c.code);
    // A colour outside the three known ones becomes '?', which no row expects, so it fails the
    // comparison.
    char mark = c.color == kBase ? '.' : c.color == kRed ? 'r' : c.color == kSky ? 's' : '?';
    colours->push_back(mark);
  }
  std::string out;
  for (char32_t c : u) {
    // Encodes by size, for codes up to U+FFFF: 鍵 is U+9375 and becomes the bytes e9 8d b5.
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xc0 | c >> 6));
      out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else {
      out.push_back(static_cast<char>(0xe0 | c >> 12));
      out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
  }
  return out;
}

struct TagCase {
  const char* input;
  const char* text;
  // One letter per character, not per byte: "鍵を" is six bytes but needs only "r.".
  const char* colours;
};

}  // namespace

TEST(RichText, ColourTags) {
  const TagCase cases[] = {
      {"plain", "plain", "....."},
      {"<color=red>鍵</color>を", "鍵を", "r."},
      {"<color=RED>a</color>", "a", "r"},
      {"<color=#0080ff>ab</color>c", "abc", "ss."},
      {"<color=\"red\">a</color>", "a", "r"},
      {"<color=red>a<color=#0080ff>b</color>c</color>d", "abcd", "rsr."},  // nesting
      {"a</color>b", "ab", ".."},                           // a stray close is dropped
      {"<color=red>open", "open", "rrrr"},                  // unclosed runs to the end
      {"<b>x</b>", "<b>x</b>", "........"},                 // not ours: shown as written
      {"<color=puce>x", "<color=puce>x", "............."},  // bad colour: shown
      {"<color=#12345>x", "<color=#12345>x", "..............."},
      {"a < b", "a < b", "....."},
  };
  for (const TagCase& c : cases) {
    std::string colours;
    // Has to run before the next check, since this call fills the colours.
    EXPECT_EQ(Visible(RichText::Parse(c.input, kBase), &colours), c.text) << c.input;
    EXPECT_EQ(colours, c.colours) << c.input;
  }
  std::string colours;
  // With false as the last argument even a valid tag is kept as text.
  EXPECT_EQ(Visible(RichText::Parse("<color=red>a</color>", kBase, false), &colours),
            "<color=red>a</color>");
}

TEST(RichText, ColourNamesAndHex) {
  const char* names[] = {"red",  "green",   "blue", "white", "black", "yellow",
                         "cyan", "magenta", "grey", "gray",  "orange"};
  for (const char* n : names) {
    // Starts below the valid range, so a red of 0 or more shows that the parser wrote it; black
    // gives exactly 0.
    Color c{-1, -1, -1, -1};
    EXPECT_TRUE(RichText::ParseColor(n, c)) << n;
    EXPECT_GE(c.r, 0) << n;
  }
  Color c;
  // Eight digits carry alpha in the last two: 0x80 is 128 of 255.
  ASSERT_TRUE(RichText::ParseColor("#ff000080", c));
  EXPECT_EQ(c.r, 1);
  EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
  EXPECT_FALSE(RichText::ParseColor("#gg0000", c));
  EXPECT_FALSE(RichText::ParseColor("", c));
}

TEST(RichText, DecodesUtf8AndMarksBrokenBytes) {
  EXPECT_EQ(RichText::DecodeUtf8("ノクタ"), U"ノクタ");
  // The byte ff never occurs in UTF-8; it costs one mark and decoding goes on at the z.
  EXPECT_EQ(RichText::DecodeUtf8("a\xffz"), U"a\ufffdz");
  EXPECT_EQ(RichText::DecodeUtf8("\xe3\x83"), U"\ufffd\ufffd");  // cut short
  EXPECT_EQ(RichText::DecodeUtf8("\xc0\xaf"), U"\ufffd\ufffd");  // overlong '/'
  // Four bytes make one character, not a surrogate pair.
  EXPECT_EQ(RichText::DecodeUtf8("\xf0\x9f\x98\x80"), U"\U0001F600");
}

#endif  // NOCTA_RENDER_TESTS

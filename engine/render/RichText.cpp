/*
 * Turns UTF-8 text with colour tags into code points that each carry a colour. Parse keeps a stack
 * of colours: a tag it understands pushes or pops, and anything else goes through DecodeOne and
 * takes the colour on top. DecodeUtf8 decodes the same way but knows no tags.
 */
#include "engine/render/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace nocta {

namespace {

// Length of the UTF-8 sequence at s[i] and its code point; 0 when broken.
int DecodeOne(std::string_view s, size_t i, char32_t& out) {
  auto b = static_cast<unsigned char>(s[i]);
  int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  // The lead byte keeps fewer bits as n grows: for E3 81 82, 0xe3 & 0x0f is 3, then 1 and 2 join
  // six bits at a time, giving 0x3042.
  char32_t c = n == 1 ? b : b & (0x7f >> n);
  for (int k = 1; k < n; ++k) {
    auto cb = static_cast<unsigned char>(s[i + k]);
    if ((cb & 0xc0) != 0x80) return 0;
    c = c << 6 | (cb & 0x3f);
  }
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kMin[n] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return 0;  // overlong, surrogate
  out = c;
  return n;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Only a is folded, so b must be given in lower case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

}  // namespace

std::u32string RichText::DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    char32_t c;
    int n = DecodeOne(s, i, c);
    out.push_back(n ? c : U'\ufffd');
    // A broken sequence costs one byte: E3 81 at the end of the text gives two U+FFFD.
    i += n ? n : 1;
  }
  return out;
}

// Writes out only on success.
bool RichText::ParseColor(std::string_view t, Color& out) {
  if (t.size() >= 2 && (t.front() == '"' || t.front() == '\'') && t.back() == t.front())
    t = t.substr(1, t.size() - 2);
  if (!t.empty() && t[0] == '#') {
    if (t.size() != 7 && t.size() != 9) return false;
    float v[4] = {0, 0, 0, 1};
    // In #ff8000, k = 2 reads the digits 80, so v[1] is 128 / 255; with six digits v[3] keeps its
    // 1.
    for (size_t k = 0; k + 1 < t.size(); k += 2) {
      int hi = Hex(t[k + 1]), lo = k + 2 < t.size() ? Hex(t[k + 2]) : -1;
      if (hi < 0 || lo < 0) return false;
      v[k / 2] = (hi * 16 + lo) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
  }
  static const std::array<std::pair<const char*, Color>, 11> kNames{{
      {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},
      {"blue", {0, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},
      {"black", {0, 0, 0, 1}},
      {"yellow", {1, 0.92f, 0.016f, 1}},
      {"cyan", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"orange", {1, 0.65f, 0, 1}},
  }};
  for (auto& [name, c] : kNames)
    if (EqualsNoCase(t, name)) {
      out = c;
      return true;
    }
  return false;
}

std::vector<StyledChar> RichText::Parse(std::string_view s, Color base, bool rich) {
  std::vector<StyledChar> out;
  out.reserve(s.size());
  std::vector<Color> stack{base};
  for (size_t i = 0; i < s.size();) {
    if (rich && s[i] == '<') {
      size_t close = s.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = s.substr(i + 1, close - i - 1);
        if (EqualsNoCase(tag, "/color")) {
          // The bottom entry is base and stays, so a surplus closing tag is swallowed and
          // stack.back() remains valid.
          if (stack.size() > 1) stack.pop_back();
          i = close + 1;
          continue;
        }
        Color c;
        if (tag.size() > 6 && EqualsNoCase(tag.substr(0, 6), "color=") &&
            ParseColor(tag.substr(6), c)) {
          // Alpha is scaled by base, not by the enclosing tag, so nesting does not fade text
          // further.
          c.a *= base.a;
          stack.push_back(c);
          i = close + 1;
          continue;
        }
      }
    }
    // A tag not understood also lands here: only its '<' is emitted and the scan goes on inside
    // it, so a valid tag before the same '>' still counts.
    char32_t c;
    int n = DecodeOne(s, i, c);
    out.push_back({n ? c : U'\ufffd', stack.back()});
    i += n ? n : 1;
  }
  return out;
}

}  // namespace nocta

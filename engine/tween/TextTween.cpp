#include "engine/tween/TextTween.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace nocta {

namespace {
// Length of the rich-text tag starting at `i` (<name>, </name> or
// <name=value>), or 0 when the '<' there is an ordinary letter ("a < b").
size_t TagLength(const std::string& s, size_t i) {
  if (s[i] != '<') return 0;
  size_t j = i + 1;
  if (j < s.size() && s[j] == '/') ++j;
  size_t nameStart = j;
  while (j < s.size() && std::isalpha(static_cast<unsigned char>(s[j]))) ++j;
  if (j == nameStart) return 0;
  if (j < s.size() && s[j] == '=')
    while (j < s.size() && s[j] != '>' && s[j] != '<' && s[j] != '\n') ++j;
  return j < s.size() && s[j] == '>' ? j + 1 - i : 0;
}

// Bytes of the UTF-8 code point starting at `i`. A stray or cut-short byte
// counts as a letter of its own, so broken text still types to the end
// without swallowing the letters after it.
size_t CodePointLength(const std::string& s, size_t i) {
  auto lead = static_cast<unsigned char>(s[i]);
  size_t n = lead >= 0xF0 && lead < 0xF8   ? 4
             : lead >= 0xE0 && lead < 0xF0 ? 3
             : lead >= 0xC0                ? 2
                                           : 1;
  for (size_t k = 1; k < n; ++k)
    if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

bool IsClosingTag(const std::string& s, size_t i) { return i + 1 < s.size() && s[i + 1] == '/'; }
}  // namespace

std::vector<uint32_t> LetterCuts(const std::string& text) {
  std::vector<uint32_t> cuts;
  // Walk the text once: after each letter, take in the closing tags that
  // follow it, so colour spans close as soon as their last letter shows.
  auto takeClosingTags = [&](size_t i) {
    while (i < text.size()) {
      size_t tag = TagLength(text, i);
      if (tag == 0 || !IsClosingTag(text, i)) break;
      i += tag;
    }
    return i;
  };
  size_t i = takeClosingTags(0);
  cuts.push_back(static_cast<uint32_t>(i));
  while (i < text.size()) {
    if (size_t tag = TagLength(text, i)) {
      i += tag;
      continue;
    }
    i += CodePointLength(text, i);
    i = takeClosingTags(i);
    cuts.push_back(static_cast<uint32_t>(i));
  }
  // Opening tags after the last letter still belong to the finished text.
  cuts.back() = static_cast<uint32_t>(text.size());
  return cuts;
}

TextTween::TextTween(Setter setter, std::string text, float duration)
    : Tween(duration),
      setter_(std::move(setter)),
      text_(std::move(text)),
      cuts_(LetterCuts(text_)) {
  ease_ = Ease::Linear;
}

std::string TextTween::Prefix(size_t letters) const {
  return text_.substr(0, cuts_[std::min(letters, letterCount())]);
}

bool TextTween::Apply(float p) {
  size_t n = letterCount();
  size_t k = p >= 1.0f ? n : std::min(n, static_cast<size_t>(p * static_cast<float>(n)));
  if (k != shown_) {
    shown_ = k;
    if (setter_) setter_(Prefix(k));
  }
  return true;
}

}  // namespace nocta

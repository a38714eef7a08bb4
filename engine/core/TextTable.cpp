/*
 * Keeps the English versions of the Japanese texts and finds the one to show. Load checks each
 * entry and hands it to Add, which stores it as an exact text or as a pattern split at its "{}".
 * Find tries the exact texts, then the paragraphs, then the patterns, and calls itself, directly
 * or through Lookup, for each smaller part.
 */
#include "engine/core/TextTable.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Content.h"
#include "engine/core/Locale.h"
#include "engine/core/RunState.h"
#include "engine/core/Settings.h"

namespace nocta {

namespace {
constexpr std::string_view kHole = "{}";
constexpr std::string_view kParagraph = "\n\n";

size_t Holes(std::string_view s) {
  size_t n = 0;
  for (size_t at = s.find(kHole); at != std::string_view::npos; at = s.find(kHole, at + 2)) ++n;
  return n;
}
}  // namespace

void TextTable::Load(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  Json j = ParseJson(ReadFileText(path), path);
  if (!j.is_object()) throw ContentError(path + ": not an object of texts");
  for (auto& [japanese, english] : j.items()) {
    if (!english.is_string())
      throw ContentError(path + ": \"" + japanese + "\": the English is not a string");
    const std::string& en = english.get_ref<const std::string&>();
    size_t holes = Holes(japanese);
    // Find relies on this rule: it replaces the "{}" in the English without testing that there is
    // one, and a key of "{}" alone would match every text that is not empty. Callers of Add must
    // keep to it too.
    if (holes > 1 || Holes(en) != holes || (holes == 1 && japanese.size() == kHole.size()))
      throw ContentError(path + ": \"" + japanese +
                         "\": a key and its English have one \"{}\" each or none, and a key is "
                         "more than \"{}\"");
    Add(japanese, en);
  }
}

void TextTable::Add(std::string japanese, std::string english) {
  size_t hole = japanese.find(kHole);
  if (hole == std::string::npos) {
    exact_[std::move(japanese)] = std::move(english);
    return;
  }
  Pattern p{japanese.substr(0, hole), japanese.substr(hole + kHole.size()), std::move(english)};
  auto longer = [](const Pattern& a, const Pattern& b) {
    return a.before.size() + a.after.size() > b.before.size() + b.after.size();
  };
  // Find takes the first pattern that matches, so the one with the most literal bytes must come
  // first. Patterns of equal length stay in the order they were added.
  patterns_.insert(std::upper_bound(patterns_.begin(), patterns_.end(), p, longer), std::move(p));
}

const std::string& TextTable::language() const {
  // The result refers to one of these two strings, so it stays valid when the run's or the
  // player's choice changes.
  static const std::string ja = "ja", en = "en";
  const std::string& chosen = Known(run_.textLanguage) ? run_.textLanguage : settings_.textLanguage;
  return chosen == "en" ? en : ja;
}

std::string TextTable::screenLanguage() const {
  if (Known(run_.textLanguage)) return run_.textLanguage;
  if (Known(settings_.textLanguage)) return settings_.textLanguage;
  return system_;
}

void TextTable::SetSystemLanguage(std::string_view tag) { system_ = LanguageFromLocale(tag); }

std::string TextTable::Shown(const std::string& japanese) const {
  return language() == "en" ? English(japanese) : japanese;
}

std::string TextTable::English(const std::string& japanese) const { return Lookup(japanese, 0); }

std::string TextTable::Lookup(const std::string& japanese, int depth) const {
  std::string out;
  return Find(japanese, out, depth) ? out : japanese;
}

bool TextTable::Find(const std::string& japanese, std::string& out, int depth) const {
  // Each paragraph or filled hole goes one level deeper; past level 8 the part is shown as it is.
  if (japanese.empty() || depth > 8) return false;
  if (auto it = exact_.find(japanese); it != exact_.end()) {
    out = it->second;
    return true;
  }
  if (japanese.find(kParagraph) != std::string::npos) {
    bool any = false;
    size_t start = 0;
    out.clear();
    while (true) {
      size_t end = japanese.find(kParagraph, start);
      std::string part = japanese.substr(start, end == std::string::npos ? end : end - start);
      std::string en;
      if (Find(part, en, depth + 1)) {
        any = true;
        out += en;
      } else {
        out += part;
      }
      if (end == std::string::npos) break;
      out += kParagraph;
      start = end + kParagraph.size();
    }
    // When no paragraph has English, the whole text may still match a pattern. `out` then holds
    // leftovers, which a match overwrites and Lookup ignores on false.
    if (any) return true;
  }
  for (const Pattern& p : patterns_) {
    // The size test comes first so that the two ends cannot overlap: "abc" is too short for
    // "ab{}bc", although it starts and ends right. It also keeps the subtractions below from
    // wrapping around.
    if (japanese.size() < p.before.size() + p.after.size() ||
        japanese.compare(0, p.before.size(), p.before) != 0 ||
        japanese.compare(japanese.size() - p.after.size(), p.after.size(), p.after) != 0)
      continue;
    std::string part =
        japanese.substr(p.before.size(), japanese.size() - p.before.size() - p.after.size());
    out = p.english;
    // With the key "a{}c" and the English "x {}", the text "a12c" gives the part "12"; having no
    // entry, it returns unchanged and makes "x 12".
    out.replace(out.find(kHole), kHole.size(), Lookup(part, depth + 1));
    return true;
  }
  return false;
}

}  // namespace nocta

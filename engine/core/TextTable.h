#pragma once
// The language the game's texts are shown in, and their English versions.
//
// Scenes and code write every text in Japanese, the game's own language;
// a Text widget keeps that text and asks this table what to show for it
// (engine/ui/Text.h), so switching the language changes every screen at
// once, with nothing reloaded. The English versions live in one file,
// assets/texts/en.json: an object keyed by the Japanese text. A key with
// "{}" in it stands for texts built around a part made at run time (a
// number, a direction): its English puts that part, itself looked up,
// where its own "{}" stands. Texts made of paragraphs (blank lines between
// them) that have no entry as a whole are looked up paragraph by paragraph.
// A text with no English version is shown as it is.
//
// The language: "ja" or "en"; --text-lang for one run (RunState), else the
// pause menu's setting (Settings), else Japanese. The system's language is
// kept here too, for the screens that follow it.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nocta {

struct RunState;
struct Settings;

class TextTable {
 public:
  TextTable(const RunState& run, const Settings& settings) : run_(run), settings_(settings) {}

  // Reads an English table; a missing file leaves the table empty (a test
  // folder of assets has none), a broken one is a ContentError.
  void Load(const std::string& path);
  void Add(std::string japanese, std::string english);

  // "ja" or "en".
  const std::string& language() const;
  // For the screens that follow the system's language: the chosen text
  // language once there is one (setting or --text-lang), else the system's.
  std::string screenLanguage() const;
  // The system's language ("ja" until the app sets it from the platform's
  // preferred locales or --lang). Takes a code or a locale tag in any usual
  // spelling ("en_US", "zh_TW"); keeps it as LanguageFromLocale gives it
  // (engine/core/Locale.h).
  const std::string& systemLanguage() const { return system_; }
  void SetSystemLanguage(std::string_view tag);

  // What to show for a Japanese text in the current language.
  std::string Shown(const std::string& japanese) const;
  // Its English version; the text itself when it has none.
  std::string English(const std::string& japanese) const;
  size_t size() const { return exact_.size() + patterns_.size(); }

  // Whether a language code is one the texts come in.
  static bool Known(std::string_view language) { return language == "ja" || language == "en"; }

 private:
  struct Pattern {
    std::string before, after, english;
  };
  bool Find(const std::string& japanese, std::string& out, int depth) const;
  std::string Lookup(const std::string& japanese, int depth) const;

  const RunState& run_;
  const Settings& settings_;
  std::string system_ = "ja";
  std::unordered_map<std::string, std::string> exact_;
  std::vector<Pattern> patterns_;  // longest literal parts first
};

}  // namespace nocta

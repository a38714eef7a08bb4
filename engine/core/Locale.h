#pragma once
// The system language, as the game asks for it: a short code such as "ja",
// "en", "zh-Hans", "zh-Hant" or "ko". The app sets it at start-up from the
// platform's preferred locales or from its --lang flag; until then it is
// "ja", the game's own language.
#include <string>
#include <string_view>

namespace nocta {

const std::string& SystemLanguage();
// Takes a code or a locale tag in any usual spelling ("en_US", "ja-JP",
// "zh_TW", "zh-Hans-CN"); stores it as LanguageFromLocale gives it.
void SetSystemLanguage(std::string_view tag);

// The language code of a locale: the language in lower case ("en" for
// "en_US"), except Chinese, which is told apart by its script: "zh-Hant"
// for the traditional script or Taiwan, Hong Kong and Macau, "zh-Hans"
// otherwise. `country` may be empty (or part of `language`, as in "zh_TW").
// No language at all gives "ja".
std::string LanguageFromLocale(std::string_view language, std::string_view country = {});

}  // namespace nocta

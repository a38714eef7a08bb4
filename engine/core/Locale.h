#pragma once
// Language codes as the game asks for them: a short code such as "ja",
// "en", "zh-Hans", "zh-Hant" or "ko". The system's own is kept by the text
// table (engine/core/TextTable.h).
#include <string>
#include <string_view>

namespace nocta {

// The language code of a locale: the language in lower case ("en" for
// "en_US"), except Chinese, which is told apart by its script: "zh-Hant"
// for the traditional script or Taiwan, Hong Kong and Macau, "zh-Hans"
// otherwise. `country` may be empty (or part of `language`, as in "zh_TW").
// No language at all gives "ja".
std::string LanguageFromLocale(std::string_view language, std::string_view country = {});

}  // namespace nocta

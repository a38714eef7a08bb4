#include "engine/core/Locale.h"

#include <cctype>
#include <vector>

namespace nocta {

namespace {
// "zh_Hant-TW" -> {"zh", "hant", "tw"}.
std::vector<std::string> Parts(std::string_view tag) {
  std::vector<std::string> parts(1);
  for (char c : tag) {
    if (c == '_' || c == '-') {
      parts.emplace_back();
    } else if (c == '.' || c == '@') {
      break;  // "en_US.UTF-8", "de_DE@euro": the rest is not about language
    } else {
      parts.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return parts;
}
}  // namespace

std::string LanguageFromLocale(std::string_view language, std::string_view country) {
  std::vector<std::string> parts = Parts(language);
  for (auto& p : Parts(country)) parts.push_back(p);
  if (parts[0].empty()) return "ja";
  if (parts[0] != "zh") return parts[0];
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return "zh-Hant";
    if (p == "hans") return "zh-Hans";
  }
  return "zh-Hans";
}

}  // namespace nocta

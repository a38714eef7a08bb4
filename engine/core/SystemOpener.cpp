/*
 * Checks web addresses and passes on what survives to a backend. The public calls do the checking
 * and the virtual ones the work, so a backend need not repeat it. A bad address stops OpenUrl
 * altogether, but only costs Share its link.
 */
#include "engine/core/SystemOpener.h"

#include <cctype>
#include <cstring>

#include "engine/core/Log.h"

namespace nocta {

namespace {
// `prefix` must be in lower case, because only `s` is lowered.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// The characters of an address (unreserved, reserved and '%' escapes).
bool AddressChar(char c) {
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  // strchr also finds the terminating zero, so '\0' has to be excluded first.
  return c != '\0' && std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}
}  // namespace

bool IsWebAddress(std::string_view url) {
  constexpr size_t kLongest = 2048;
  if (url.size() > kLongest) return false;
  size_t start;
  if (StartsWithNoCase(url, "https://"))
    start = 8;
  else if (StartsWithNoCase(url, "http://"))
    start = 7;
  else
    return false;
  for (char c : url)
    if (!AddressChar(c)) return false;
  std::string_view rest = url.substr(start);
  // The host runs to the first '/', '?' or '#', port included: "a:80/x@y" gives "a:80", and the
  // '@' in the path does no harm.
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  // A user name before the host makes an address read as another site.
  return !host.empty() && host.find('@') == std::string_view::npos && host.front() != ':';
}

bool SystemOpener::OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Error("not opened, not a web address: " + url);
    return false;
  }
  return Open(url);
}

ShareResult SystemOpener::Share(const std::string& text, const std::string& link) {
  // The trimmed copy serves only the check; the backend gets the link with its spaces, ready to
  // follow the text. An empty link is left out without a log line.
  bool usable = IsWebAddress(Trimmed(link));
  if (!usable && !link.empty()) Log::Error("share without its link, not a web address: " + link);
  return ShareChecked(text, usable ? link : std::string());
}

bool RecordingOpener::Open(const std::string& url) {
  Log::Info("open " + url);
  opened.push_back(url);
  return true;
}

ShareResult RecordingOpener::ShareChecked(const std::string& text, const std::string& link) {
  Log::Info("share " + text + link);
  shared.emplace_back(text, link);
  return shareAnswer;
}

}  // namespace nocta

#pragma once
// The way out of the game: web addresses opened in the system browser (or
// store), and text handed to the share sheet. Every address is checked
// here, before any backend sees it: only http and https addresses are
// opened, and nothing goes through a shell. A service of the engine: a
// windowed app provides the platform's opener; headless runs and tests keep
// the engine's recording one.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nocta {

// An absolute http or https address with a host, made only of the
// characters an address may hold (no spaces, quotes, control characters or
// user name before the host).
bool IsWebAddress(std::string_view url);

enum class ShareResult {
  kShared,  // handed to the share sheet
  kCopied,  // no share sheet here: the text is on the clipboard
  kFailed,
};

class SystemOpener {
 public:
  virtual ~SystemOpener() = default;
  // False, and nothing opened, unless IsWebAddress(url).
  bool OpenUrl(const std::string& url);
  // The link may carry spaces around it (a share text is often "text" +
  // " link"); it is checked without them and left out when it is not a web
  // address.
  ShareResult Share(const std::string& text, const std::string& link);

 protected:
  // Given checked addresses only.
  virtual bool Open(const std::string& url) = 0;
  virtual ShareResult ShareChecked(const std::string& text, const std::string& link) = 0;
};

// Remembers what it was asked to do (headless, tests).
class RecordingOpener : public SystemOpener {
 public:
  std::vector<std::string> opened;
  std::vector<std::pair<std::string, std::string>> shared;
  ShareResult shareAnswer = ShareResult::kShared;

 protected:
  bool Open(const std::string& url) override;
  ShareResult ShareChecked(const std::string& text, const std::string& link) override;
};

}  // namespace nocta

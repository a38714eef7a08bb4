#include "engine/platform/SystemLinks.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace nocta {

namespace {
constexpr unsigned long kRouteUp = 0x1;  // RTF_UP

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
std::string ReadSmallFile(const char* path) {
  std::ifstream in(path);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
#endif
}  // namespace

bool HasDefaultRoute(const std::string& table, bool ipv6) {
  std::istringstream lines(table);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream f(line);
    if (ipv6) {
      // destination, prefix length, source, source length, next hop,
      // metric, use count, references, flags, device
      std::string dest, len, src, srcLen, hop, metric, refs, use, flags, dev;
      if (!(f >> dest >> len >> src >> srcLen >> hop >> metric >> refs >> use >> flags >> dev))
        continue;
      if (dest == std::string(32, '0') && len == "00" && dev != "lo" &&
          (std::strtoul(flags.c_str(), nullptr, 16) & kRouteUp))
        return true;
    } else {
      // interface, destination, gateway, flags, ... (a header line first)
      std::string dev, dest, gateway, flags;
      if (!(f >> dev >> dest >> gateway >> flags) || dev == "Iface") continue;
      if (dest == "00000000" && dev != "lo" &&
          (std::strtoul(flags.c_str(), nullptr, 16) & kRouteUp))
        return true;
    }
  }
  return false;
}

NetworkReachability SystemReachability::Current() {
#ifdef __EMSCRIPTEN__
  bool online = EM_ASM_INT({ return navigator.onLine ? 1 : 0; });
#elif defined(__linux__)
  bool online = HasDefaultRoute(ReadSmallFile("/proc/net/route"), false) ||
                HasDefaultRoute(ReadSmallFile("/proc/net/ipv6_route"), true);
#else
  bool online = true;  // no cheap answer here: let the load or the browser tell
#endif
  return online ? NetworkReachability::ReachableViaLocalAreaNetwork
                : NetworkReachability::NotReachable;
}

bool SdlOpener::Open(const std::string& url) {
#ifdef __EMSCRIPTEN__
  // A new tab that cannot reach back into the game's page.
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
  return true;
#else
  // SDL hands the address to the desktop's opener as one argument.
  return SDL_OpenURL(url.c_str()) == 0;
#endif
}

ShareResult SdlOpener::ShareChecked(const std::string& text, const std::string& link) {
#ifdef __EMSCRIPTEN__
  int how = EM_ASM_INT(
      {
        var text = UTF8ToString($0);
        var link = UTF8ToString($1).trim();
        if (navigator.share) {
          var data = {text : text};
          if (link) data.url = link;
          navigator.share(data).catch(function(){});
          return 0;
        }
        if (navigator.clipboard) {
          navigator.clipboard.writeText(link ? text + ' ' + link : text).catch(function(){});
          return 1;
        }
        return 2;
      },
      text.c_str(), link.c_str());
  return how == 0 ? ShareResult::kShared : how == 1 ? ShareResult::kCopied : ShareResult::kFailed;
#else
  // No share sheet on a desktop: the text goes to the clipboard.
  return SDL_SetClipboardText((text + link).c_str()) == 0 ? ShareResult::kCopied
                                                          : ShareResult::kFailed;
#endif
}

}  // namespace nocta

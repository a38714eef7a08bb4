#pragma once
// The machine's side of the way out: whether the network is reachable, and
// the opener of web addresses and the share sheet. On the desktop the
// network counts as reachable while a default route is up (read from the
// kernel's routing tables, which never blocks), addresses open in the
// system browser, and a share copies its text to the clipboard. In the
// browser: the page's online state, a new tab, and the page's share sheet
// where it has one (the clipboard otherwise).
#include "engine/core/Reachability.h"
#include "engine/core/SystemOpener.h"

namespace nocta {

class SystemReachability : public Reachability {
 public:
  NetworkReachability Current() override;
};

class SdlOpener : public SystemOpener {
 protected:
  bool Open(const std::string& url) override;
  ShareResult ShareChecked(const std::string& text, const std::string& link) override;
};

// Whether a routing table in the kernel's text form (/proc/net/route for
// IPv4, /proc/net/ipv6_route for IPv6) holds a default route that is up.
bool HasDefaultRoute(const std::string& table, bool ipv6);

}  // namespace nocta

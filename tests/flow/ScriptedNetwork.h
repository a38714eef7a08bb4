#pragma once
// A test's own network, advert service and system opener, installed for
// its lifetime: nothing is left for the next test in the same process.
#include "engine/ads/RewardedVideo.h"
#include "engine/core/Reachability.h"
#include "engine/core/SystemOpener.h"

namespace nocta::test {

struct ScriptedNetwork {
  ScriptedReachability reach;
  RewardedVideo video;
  RecordingOpener opener;

  explicit ScriptedNetwork(bool online = true) {
    SetOnline(online);
    Reachability::Install(&reach);
    RewardedVideo::Install(&video);
    SystemOpener::Install(&opener);
  }
  ~ScriptedNetwork() {
    Reachability::Install(nullptr);
    RewardedVideo::Install(nullptr);
    SystemOpener::Install(nullptr);
  }
  ScriptedNetwork(const ScriptedNetwork&) = delete;
  void SetOnline(bool on) {
    reach.state =
        on ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
  }
};

}  // namespace nocta::test

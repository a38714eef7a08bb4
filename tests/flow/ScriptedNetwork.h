#pragma once
// A test's own network, advert service and system opener, provided to the
// engines it is given in place of the engine's own; they go with the test.
#include "engine/Engine.h"
#include "engine/ads/RewardedVideo.h"
#include "engine/core/Reachability.h"
#include "engine/core/Services.h"
#include "engine/core/SystemOpener.h"

namespace nocta::test {

struct ScriptedNetwork {
  Services own;  // the video's network, before any engine is given
  ScriptedReachability reach;
  RewardedVideo video{own};
  RecordingOpener opener;

  explicit ScriptedNetwork(bool online = true) {
    SetOnline(online);
    own.Provide<Reachability>(&reach);
  }
  ScriptedNetwork(const ScriptedNetwork&) = delete;
  // Before the engine's scene starts; the engine must not outlive this.
  void ProvideTo(Engine& engine) {
    Services& s = engine.world().services();
    s.Provide<Reachability>(&reach);
    s.Provide(&video);
    s.Provide<SystemOpener>(&opener);
  }
  void SetOnline(bool on) {
    reach.state =
        on ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
  }
};

}  // namespace nocta::test

#pragma once
// Whether the device can reach the network, asked before the game loads an
// advert or opens a web page. A service of the engine (engine/core/Services.h):
// a windowed app provides the platform's answer; headless runs and tests keep
// the engine's scripted one (reachable unless told otherwise), so they replay
// the same on any machine.
namespace nocta {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

class Reachability {
 public:
  virtual ~Reachability() = default;
  // Asked inside a frame on the main thread: it must not block.
  virtual NetworkReachability Current() = 0;
  bool Reachable() { return Current() != NetworkReachability::NotReachable; }
};

class ScriptedReachability : public Reachability {
 public:
  NetworkReachability Current() override { return state; }
  NetworkReachability state = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace nocta

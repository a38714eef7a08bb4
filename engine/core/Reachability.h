#pragma once
// Whether the device can reach the network, asked before the game loads an
// advert or opens a web page. A windowed app installs the platform's answer;
// headless runs and tests keep a scripted one (reachable unless told
// otherwise), so they replay the same on any machine.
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

  // The installed answer, or the scripted default.
  static Reachability& current();
  // Not owned; nullptr goes back to the scripted default.
  static void Install(Reachability* r);
  static bool Reachable() { return current().Current() != NetworkReachability::NotReachable; }
};

class ScriptedReachability : public Reachability {
 public:
  NetworkReachability Current() override { return state; }
  NetworkReachability state = NetworkReachability::ReachableViaLocalAreaNetwork;
  // The one used while nothing is installed.
  static ScriptedReachability& Default();
};

}  // namespace nocta

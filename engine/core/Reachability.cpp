#include "engine/core/Reachability.h"

namespace nocta {

namespace {
Reachability*& Installed() {
  static Reachability* installed = nullptr;
  return installed;
}
}  // namespace

ScriptedReachability& ScriptedReachability::Default() {
  static ScriptedReachability scripted;
  return scripted;
}

Reachability& Reachability::current() {
  Reachability* r = Installed();
  return r ? *r : ScriptedReachability::Default();
}

void Reachability::Install(Reachability* r) { Installed() = r; }

}  // namespace nocta

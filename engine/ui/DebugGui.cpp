#include "engine/ui/DebugGui.h"

#include <algorithm>

namespace nocta {

void DebugWindows::Add(DebugGuiClient* c) {
  if (std::find(clients_.begin(), clients_.end(), c) == clients_.end()) clients_.push_back(c);
}

void DebugWindows::Remove(DebugGuiClient* c) { std::erase(clients_, c); }

void DebugWindows::Draw(DebugGui& gui) {
  std::vector<DebugGuiClient*> now = clients_;
  for (DebugGuiClient* c : now)
    if (std::find(clients_.begin(), clients_.end(), c) != clients_.end()) c->OnDebugGui(gui);
}

}  // namespace nocta

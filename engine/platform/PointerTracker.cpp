#include "engine/platform/PointerTracker.h"

#include <algorithm>

namespace nocta {

void PointerTracker::BeginFrame() { ending_.clear(); }

int PointerTracker::IdOf(int64_t source) const {
  auto it = active_.find(source);
  return it == active_.end() ? -1 : it->second;
}

Pointer* PointerTracker::Find(Input& input, int id) {
  for (auto& p : input.mutablePointers())
    if (p.id == id && !p.up) return &p;
  return nullptr;
}

int PointerTracker::FreeId() const {
  for (int id = 1;; ++id) {
    bool taken = std::find(ending_.begin(), ending_.end(), id) != ending_.end();
    for (auto& [source, used] : active_) taken = taken || used == id;
    if (!taken) return id;
  }
}

void PointerTracker::Down(Input& input, int64_t source, Vec2 position) {
  if (IdOf(source) >= 0) {  // a release we never saw: carry on with it
    Move(input, source, position);
    return;
  }
  // A second click within one frame leaves two pointers 0 for that frame:
  // the first with its up mark, the new one down; the first goes next frame.
  int id = source == kMouse ? 0 : FreeId();
  active_[source] = id;
  Pointer p;
  p.id = id;
  p.position = position;
  p.down = true;
  p.held = true;
  input.mutablePointers().push_back(p);
}

void PointerTracker::Move(Input& input, int64_t source, Vec2 position) {
  int id = IdOf(source);
  Pointer* p = id >= 0 ? Find(input, id) : nullptr;
  if (!p) return;
  p->delta = p->delta + (position - p->position);
  p->position = position;
}

void PointerTracker::Up(Input& input, int64_t source, Vec2 position) {
  int id = IdOf(source);
  if (id < 0) return;
  if (Pointer* p = Find(input, id)) {
    p->delta = p->delta + (position - p->position);
    p->position = position;
    p->up = true;
    p->held = false;
  }
  active_.erase(source);
  ending_.push_back(id);
}

void PointerTracker::CancelAll(Input& input) {
  while (!active_.empty()) {
    auto [source, id] = *active_.begin();
    Pointer* p = Find(input, id);
    Up(input, source, p ? p->position : Vec2{});
  }
}

}  // namespace nocta

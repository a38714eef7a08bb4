#include "engine/core/Lookups.h"

#include <atomic>

namespace nocta {

size_t Lookups::NextSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

bool Lookups::Get(size_t slot, Matches matches, Component*& found) const {
  if (slot >= entries_.size()) entries_.resize(slot + 1);
  Entry& e = entries_[slot];
  e.matches = matches;
  if (!e.valid) return false;
  found = e.found;
  return true;
}

void Lookups::Put(size_t slot, Component* found) const {
  Entry& e = entries_[slot];
  e.found = found;
  e.valid = true;
}

void Lookups::Changed(const Component& c) {
  for (Entry& e : entries_)
    if (e.valid && e.matches(c)) e.valid = false;
}

void Lookups::Forget(const Component* c) {
  for (Entry& e : entries_)
    if (e.valid && e.found == c) e.valid = false;
}

void Lookups::Reordered() {
  for (Entry& e : entries_) e.valid = false;
}

}  // namespace nocta

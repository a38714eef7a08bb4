#pragma once
// The world's answers to "the first active and enabled component of type T",
// kept between frames. A component that may have become the answer (one of
// that type, or derived from it, added, enabled, or on an object that became
// active) drops the answer for its types; a change of order (a reparented
// object, one made persistent) drops them all. An answer that stopped
// counting (disabled, destroyed, switched off) is seen when it is read, so
// those changes cost nothing here, until its memory is freed: then it is
// forgotten. A search for a type runs once and then
// costs a table read, instead of a walk of the whole tree each time.
#include <cstddef>
#include <vector>

namespace nocta {

class Component;

class Lookups {
 public:
  using Matches = bool (*)(const Component&);
  static constexpr size_t kNone = static_cast<size_t>(-1);

  // The stored answer for the type of `slot` (`matches` recognises it), or
  // false when it must be searched again.
  bool Get(size_t slot, Matches matches, Component*& found) const;
  void Put(size_t slot, Component* found) const;

  // `c` may now count differently in the searches for its types.
  void Changed(const Component& c);
  // The order of objects changed: every answer may be another one.
  void Reordered();
  // `c`'s memory is about to go: no answer may keep pointing at it, since
  // checking a kept answer reads the component itself.
  void Forget(const Component* c);

  // A small number for each type that is searched for.
  template <class T>
  static size_t SlotOf() {
    static const size_t slot = NextSlot();
    return slot;
  }

 private:
  static size_t NextSlot();

  struct Entry {
    Matches matches = nullptr;
    Component* found = nullptr;
    bool valid = false;
  };
  mutable std::vector<Entry> entries_;
};

}  // namespace nocta

#pragma once
// The engine's subsystems as the world's components reach them: a small
// table keyed by type. The engine provides each subsystem once, when it is
// built; a component asks for the one it uses (and includes only that
// subsystem's header), so no component needs the whole engine.
//
//   auto& tw = service<Tweens>();            // inside a component
//   world.services().Get<UiSystem>();        // anywhere with a world
//
// Asking for a subsystem nobody provided is a programming error and
// asserts; Find() is for code that may legitimately run without one. The
// machine's services (network, system opener, screen pictures) are here
// too: the engine provides headless stand-ins, the app the platform's in
// their place, a test its fakes. Provide an implementation under the type
// it is asked for by, Provide<Reachability>(&system), or it lands in a slot
// of its own that nobody reads.
#include <cassert>
#include <cstddef>
#include <vector>

namespace nocta {

class Services {
 public:
  template <class S>
  void Provide(S* service) {
    size_t id = IdOf<S>();
    if (slots_.size() <= id) slots_.resize(id + 1, nullptr);
    slots_[id] = service;
  }
  template <class S>
  S* Find() const {
    size_t id = IdOf<S>();
    return id < slots_.size() ? static_cast<S*>(slots_[id]) : nullptr;
  }
  template <class S>
  S& Get() const {
    S* s = Find<S>();
    assert(s && "service not provided");
    return *s;
  }

 private:
  static size_t NextId();
  template <class S>
  static size_t IdOf() {
    static const size_t id = NextId();
    return id;
  }
  std::vector<void*> slots_;
};

}  // namespace nocta

#pragma once
// Weak references that read as empty once their target is destroyed.
// Every object and component takes a slot in one table when it is made; the
// slot's generation goes up when it dies, so an old handle no longer matches
// and a stale reference never dangles.
#include <cstdint>
#include <vector>

namespace nocta {

class HandleTable {
 public:
  struct Id {
    uint32_t index = 0;  // 0 is "no slot"
    uint32_t generation = 0;
    bool operator==(const Id&) const = default;
  };

  static Id Acquire(void* target);
  static void Release(Id id);
  static void* Resolve(Id id) {
    if (id.index == 0 || id.index >= slots().size()) return nullptr;
    const Slot& s = slots()[id.index];
    return s.generation == id.generation ? s.target : nullptr;
  }

 private:
  struct Slot {
    void* target = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& slots();
  static std::vector<uint32_t>& freeList();
};

// A weak reference to an engine object or component of type T.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target) id_ = target->handleId();
  }
  T* get() const { return static_cast<T*>(HandleTable::Resolve(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return get() == p; }
  HandleTable::Id id() const { return id_; }
  // A handle that once pointed at something (used to tell "never set" from
  // "set, but destroyed since").
  bool wasSet() const { return id_.index != 0; }

  template <class U>
  Handle<U> As() const {
    Handle<U> h;
    if (auto* p = dynamic_cast<U*>(get())) h = Handle<U>(p);
    return h;
  }

 private:
  HandleTable::Id id_;
};

}  // namespace nocta

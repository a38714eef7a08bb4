#pragma once
// The generic single-instance base: the instance of T is found lazily, by a
// search among the world's loaded scenes, the first time somebody asks.
// A second T is reported in the log and otherwise left alone.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/flow/ComponentWithInit.h"

namespace nocta {

template <class T>
class SingletonComponent : public ComponentWithInit {
 public:
  static T* Instance(const World& world) {
    if (!_instance) {
      _instance = world.FindComponent<T>();
      if (!_instance) {
        Log::Error(std::string(T::kTypeName) + " is nothing");
      }
    }
    if (T* t = _instance.get()) t->InitIfNeeded();
    return _instance.get();
  }

  void Created() override {
    if (Instance(object().world()) != this)
      Log::Error(std::string(T::kTypeName) + " is duplicated");
  }

 private:
  static inline Handle<T> _instance;
};

}  // namespace nocta

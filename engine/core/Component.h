#pragma once
// Base of every behaviour attached to an object.
//
// Callback contracts (the engine calls them; override what you need — the
// engine only schedules a component for the per-frame lists it overrides):
//   Created()     once, when the object is first active in the hierarchy
//                 (at creation or spawn, before the spawning call returns;
//                 for an object made inactive, at its first activation).
//                 All objects of the same scene file or prefab exist and the
//                 component's fields are set.
//   Enabled()     each time the component becomes active and enabled,
//                 right after Created() the first time.
//   Disabled()    each time it stops being active and enabled, and before
//                 Destroyed(). Routines it owns are stopped just before.
//   Started()     once, in the frame step after it first became enabled,
//                 before its first Update().
//   Update()      every frame while active and enabled.
//   FixedUpdate() every physics step (0.02 s) while active and enabled.
//   LateUpdate()  every frame after all updates, routines, tweens and
//                 animation.
//   Destroyed()   once, when the component or its object is destroyed.
//                 Handles to it already read as empty.
// Trigger and collision callbacks are delivered by the physics step.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Services.h"

namespace nocta {

class Object;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  Object& object() const { return *object_; }
  Transform& transform() const;
  const TypeInfo& type() const { return *type_; }

  bool isEnabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool isActiveAndEnabled() const;

  // Routines owned by this component.
  void StartRoutine(Routine r, bool survivesDeactivation = false);
  // Starts the routine operation of that name; false when there is none.
  bool StartRoutine(std::string_view operation);
  void StopAllRoutines();
  // Calls the named operation (no arguments) after `seconds` of engine time.
  // Stopped only when the component is destroyed.
  void CallLater(std::string_view operation, double seconds);

  HandleTable::Id handleId() const { return id_; }

  // The engine subsystem of type S, through the object's world (asserts
  // when none is provided).
  template <class S>
  S& service() const;
  // The same, or null where none is provided (a service that may be absent).
  template <class S>
  S* findService() const;

  // While the engine is paused only components that ask for it get
  // Update() (a pause menu); nothing else runs.
  void SetRunsWhilePaused(bool on) { runsWhilePaused_ = on; }
  bool runsWhilePaused() const { return runsWhilePaused_; }

  virtual void Created() {}
  virtual void Enabled() {}
  virtual void Disabled() {}
  virtual void Started() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void Destroyed() {}
  virtual void TriggerEnter(Collider&) {}
  virtual void TriggerStay(Collider&) {}
  virtual void TriggerLeave(Collider&) {}
  virtual void CollisionBegin(const Collision&) {}
  virtual void CollisionStay(const Collision&) {}
  virtual void CollisionEnd(const Collision&) {}

 private:
  friend class Object;
  friend class World;

  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  HandleTable::Id id_;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // currently counted as active and enabled
  bool pendingStart_ = false;
  bool destroyed_ = false;
  bool runsWhilePaused_ = false;
  int32_t listSlot_[3] = {-1, -1, -1};  // update, fixed update, late update
};

// The table of the world the component lives in.
const Services& ServicesOf(const Component& c);

template <class S>
S& Component::service() const {
  return ServicesOf(*this).Get<S>();
}

template <class S>
S* Component::findService() const {
  return ServicesOf(*this).Find<S>();
}

}  // namespace nocta

#pragma once
// A bare world with physics, stepped by hand: no engine, no frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace nocta::test {

// Writes every contact callback it gets as "Self>Event>Other" into a log.
class ContactLog : public Component {
  NOCTA_COMPONENT(ContactLog)
 public:
  std::vector<std::string>* log = nullptr;
  std::vector<Collision> collisions;  // of the begin and stay calls
  void TriggerEnter(Collider& o) override { Note("TriggerEnter", o); }
  void TriggerStay(Collider& o) override { Note("TriggerStay", o); }
  void TriggerLeave(Collider& o) override { Note("TriggerLeave", o); }
  void CollisionBegin(const Collision& c) override { Touch("CollisionBegin", c); }
  void CollisionStay(const Collision& c) override { Touch("CollisionStay", c); }
  void CollisionEnd(const Collision& c) override { Note("CollisionEnd", *c.collider); }

 private:
  void Touch(const char* what, const Collision& c) {
    collisions.push_back(c);
    Note(what, *c.collider);
  }
  void Note(const char* what, Collider& other) {
    if (log) log->push_back(object().name() + ">" + what + ">" + other.object().name());
  }
};
inline void ContactLog::Describe(TypeBuilder<ContactLog>&) {}

// A world with physics and helpers to furnish it.
class PhysicsRig {
 public:
  PhysicsRig() { world.services().Provide(&physics); }

  Object* Box(const std::string& name, Vec3 position, Vec3 size, int layer = 0,
              Object* parent = nullptr) {
    Object* o = world.CreateObject(name, parent);
    o->transform().SetPosition(position);
    o->SetLayer(layer);
    o->AddComponent<BoxCollider>().size = size;
    return o;
  }
  Object* Ball(const std::string& name, Vec3 position, float radius, int layer = 0) {
    Object* o = world.CreateObject(name);
    o->transform().SetPosition(position);
    o->SetLayer(layer);
    o->AddComponent<SphereCollider>().radius = radius;
    o->AddComponent<RigidBody>();
    return o;
  }
  ContactLog& Listen(Object* o) {
    auto& l = o->AddComponent<ContactLog>();
    l.log = &log;
    return l;
  }
  // The log entries that begin with `prefix`, e.g. "Gate>".
  std::vector<std::string> Heard(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& e : log)
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) physics.Step(kDt);
  }

  static constexpr float kDt = 0.02f;
  std::vector<std::string> log;
  Physics physics;  // outlives the world: the colliders tear down first
  World world;
};

class PhysicsTest : public ::testing::Test, public PhysicsRig {};

}  // namespace nocta::test

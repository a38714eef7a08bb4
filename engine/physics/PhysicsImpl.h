#pragma once
// Inside the physics world: Bullet's objects and one entry per collider in
// the world. Only engine/physics includes this (and with it Bullet).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace nocta {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

enum class BodyMode : uint8_t { kStatic, kKinematic, kDynamic };

// What the components asked for, as last applied to Bullet; a step compares
// it with the components' fields to see what changed.
struct EntryConfig {
  BodyMode mode = BodyMode::kStatic;
  bool trigger = false;
  // A trigger whose layer meets few others stays out of Bullet's broadphase:
  // each step tests it against the colliders on those layers alone, so a
  // crowd of wide volumes never pairs with one another.
  bool apart = false;
  int layer = 0;
  const RigidBody* body = nullptr;
  ColliderShape shape;
  Vec3 scale = Vec3::One();
  bool operator==(const EntryConfig&) const = default;
};

struct BodySettings {
  float mass = 1, drag = 0, angularDrag = 0;
  bool useGravity = true, freezeRotation = false, continuous = true;
  bool operator==(const BodySettings&) const = default;
};

struct PhysicsEntry {
  uint32_t id = 0;    // unique while the world lives; names contact pairs
  uint32_t slot = 0;  // index in Impl::entries
  Collider* collider = nullptr;
  Handle<Collider> handle;
  RigidBody* rigidbody = nullptr;  // attached body, or null for static geometry
  bool driver = false;             // drives `rigidbody` (on the same object)
  bool inBullet = false;           // in Bullet's world, or in Impl::apart if kept apart
  EntryConfig config;
  BodySettings settings;
  // The object's world placement as last exchanged with Bullet.
  Vec3 position;
  Quat rotation;
  uint32_t version = ~0u;  // the transform's count at that exchange
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> body;

  bool trigger() const { return config.trigger; }
  bool apart() const { return config.apart; }
  BodyMode mode() const { return config.mode; }
};

inline PhysicsEntry* EntryOf(const btCollisionObject* o) {
  return static_cast<PhysicsEntry*>(o->getUserPointer());
}

// A pair of colliders in touch. The entries are valid while the contact is
// in the table; events and callbacks go through the handles.
struct Contact {
  uint64_t key = 0;
  PhysicsEntry* a = nullptr;  // the lower id
  PhysicsEntry* b = nullptr;
  Handle<Collider> ha, hb;
  Collider* ca = nullptr;  // kept for leave calls after the other side died
  Collider* cb = nullptr;
  uint32_t ida = 0, idb = 0;
  bool trigger = false;
  bool announcedA = false, announcedB = false;  // enter/begin delivered to that side
  uint64_t seen = 0;                            // the last step it was touching
  Vec3 point, normal;                           // normal from b towards a
  Vec3 velocityA, velocityB;
};

struct Physics::Impl {
  explicit Impl(Physics& owner);
  ~Impl();

  // Pairs that the broadphase hands on to the narrowphase.
  struct PairFilter : btOverlapFilterCallback {
    const Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  };
  bool Meets(const PhysicsEntry& a, const PhysicsEntry& b) const;
  // Layers that the layer's colliders touch.
  uint32_t MetBy(int layer) const;

  // Entries.
  PhysicsEntry* Add(Collider& c);
  void Remove(PhysicsEntry* e, bool notify);
  // `moved`: the object may have moved or been scaled since the last
  // exchange (its transform's count changed).
  void Configure(PhysicsEntry& e, bool force, bool moved = true);
  EntryConfig Wanted(const PhysicsEntry& e, bool moved = true) const;
  RigidBody* FindBody(const Collider& c, const RigidBody* gone) const;
  void Bind(PhysicsEntry& e, const RigidBody* gone);
  // Frees the body's driver slot; Bind follows, or the entry goes.
  void Unbind(PhysicsEntry& e);
  // A rigid body destroyed without being disabled first (world teardown).
  void ForgetBody(const RigidBody* body);
  void BuildShape(PhysicsEntry& e);
  void ApplySettings(PhysicsEntry& e);
  void PlaceBody(PhysicsEntry& e, bool teleport);
  void AddToBullet(PhysicsEntry& e);
  void RemoveFromBullet(PhysicsEntry& e);

  // One step.
  void SyncIn();
  void SyncOut();
  // The triggers kept apart against what they meet, where the world's own
  // narrowphase sees the bodies: before the step moves them.
  void TestApart();
  bool Overlap(PhysicsEntry& a, PhysicsEntry& b, btManifoldPoint& deepest);
  void GatherContacts();
  void Touch(PhysicsEntry* e0, PhysicsEntry* e1, bool trigger, const btManifoldPoint& pt);
  void DispatchContacts();
  // Takes the entry's contacts out of the table.
  void TakeContactsOf(const PhysicsEntry* e, std::vector<Contact>& out);
  enum Kind { kEnter, kStay, kLeave };
  // The callbacks of one side of a contact, on every enabled component of
  // the receiver's object; stops when the receiver leaves the world.
  void Deliver(Kind kind, const Contact& c, bool toA);
  static bool Live(const Handle<Collider>& h, uint32_t id);
  // Some component on the collider's object overrides the stay callback.
  static bool HearsStay(const Handle<Collider>& h, bool trigger);

  Physics& owner;
  // The house keeps a few hundred manifolds at most; the pools' default of
  // 4096 each held 3.6 MB for nothing. Past its pool Bullet takes memory
  // from the heap, so a crowd beyond it only costs an allocation.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;

  std::vector<std::unique_ptr<PhysicsEntry>> entries;
  std::vector<PhysicsEntry*> apart;  // the triggers kept out of the broadphase
  struct ApartHit {
    PhysicsEntry *a, *b;
    btManifoldPoint point;
  };
  std::vector<ApartHit> apartHits;      // this step's
  std::vector<PhysicsEntry*> partners;  // scratch: the colliders the apart ones meet
  std::vector<RigidBody*> bodies;       // enabled rigid bodies, to detach on teardown
  uint32_t nextId = 1;
  uint32_t ignore[32] = {};  // bit b of ignore[a]: layers a and b never touch

  std::vector<Contact> contacts;
  std::unordered_map<uint64_t, size_t> contactIndex;
  uint64_t stepCount = 0;
  // The callbacks of the step being dispatched.
  struct Event {
    Kind kind;
    Contact contact;  // as it was when the step saw it
  };
  std::vector<Event> events;
};

}  // namespace nocta

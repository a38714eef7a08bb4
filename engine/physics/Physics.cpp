#include "engine/physics/Physics.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsImpl.h"

namespace nocta {

namespace {

// Per-second damping that shrinks a velocity by 1 / (1 + drag × step) each
// fixed step, the way the components' drag is meant.
float Damping(float drag) {
  if (drag <= 0) return 0;
  const float dt = Time::kFixedStep;
  return Clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

// A trigger on a layer that meets at most this many layers is kept apart.
constexpr int kApartLayers = 2;

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// The radius of the largest sphere inside the shape: the swept sphere of
// continuous collision.
float InnerRadius(const btCollisionShape& s) {
  switch (s.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 h = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
      return std::min({h.x(), h.y(), h.z()});
    }
    case SPHERE_SHAPE_PROXYTYPE:
      return static_cast<const btSphereShape&>(s).getRadius();
    default:
      return static_cast<const btCapsuleShape&>(s).getRadius();
  }
}

}  // namespace

Physics::Impl::Impl(Physics& o) : owner(o) {
  filter.impl = this;
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(ToBt(owner.gravity_));
  // Static geometry only moves when we move it (and then we update it).
  world.setForceUpdateAllAabbs(false);
  // Penetration is always resolved by moving bodies apart, never by adding
  // velocity: the player's body is walked by writing its position into the
  // walls, and must not bounce off them.
  world.getSolverInfo().m_splitImpulsePenetrationThreshold = BT_LARGE_FLOAT;
}

Physics::Impl::~Impl() {
  for (auto& e : entries) {
    RemoveFromBullet(*e);
    e->collider->entry_ = nullptr;
    e->collider->physics_ = nullptr;
  }
  for (RigidBody* b : bodies) {
    b->physics_ = nullptr;
    b->driver_ = nullptr;
  }
}

Physics::Physics() : impl_(std::make_unique<Impl>(*this)) {}
Physics::~Physics() = default;

void Physics::SetGravity(Vec3 g) {
  gravity_ = g;
  impl_->world.setGravity(ToBt(g));
  for (auto& e : impl_->entries)
    if (e->mode() == BodyMode::kDynamic) impl_->ApplySettings(*e);
}

size_t Physics::colliderCount() const { return impl_->entries.size(); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto set = [&](int x, int y) {
    impl_->ignore[x] = ignore ? impl_->ignore[x] | LayerBit(y) : impl_->ignore[x] & ~LayerBit(y);
  };
  set(a, b);
  set(b, a);
  // Pairs already met were filtered with the old matrix: meet them again.
  // Every such pair has a side on each layer, so taking the colliders of one
  // of them out and back in is enough: the one with fewer colliders.
  auto on = [&](int layer) {
    size_t n = 0;
    for (auto& e : impl_->entries) n += e->config.layer == layer;
    return n;
  };
  int fewer = on(a) <= on(b) ? a : b;
  for (size_t i = 0; i < impl_->entries.size(); ++i)
    if (PhysicsEntry& e = *impl_->entries[i]; e.config.layer == fewer) impl_->Configure(e, true);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (impl_->ignore[a] & LayerBit(b)) != 0;
}

void Physics::Add(Collider& c) {
  if (!c.entry_) impl_->Add(c);
}

void Physics::Remove(Collider& c) {
  if (c.entry_) impl_->Remove(c.entry_, true);
}

void Physics::Rebind(RigidBody& body, bool leaving) {
  std::vector<Collider*> below;
  body.object().GetComponentsInChildren(below, true);
  for (Collider* c : below) {
    if (!c->entry_ || c->physics_ != this) continue;
    impl_->Unbind(*c->entry_);
    impl_->Bind(*c->entry_, leaving ? &body : nullptr);
    impl_->Configure(*c->entry_, false);
  }
}

void Physics::SyncTransforms() { impl_->SyncIn(); }

void Physics::Step(float dt) {
  impl_->SyncIn();
  impl_->TestApart();
  impl_->world.stepSimulation(dt, 0, dt);
  impl_->SyncOut();
  impl_->GatherContacts();
  impl_->DispatchContacts();
}

// --- Pair filter ------------------------------------------------------------

bool Physics::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                        btBroadphaseProxy* p1) const {
  auto* a = EntryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
  auto* b = EntryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
  return a && b && impl->Meets(*a, *b);
}

bool Physics::Impl::Meets(const PhysicsEntry& a, const PhysicsEntry& b) const {
  if (a.rigidbody && a.rigidbody == b.rigidbody) return false;
  int la = a.config.layer, lb = b.config.layer;
  if (la >= 0 && la < 32 && (ignore[la] & LayerBit(lb)) && lb >= 0 && lb < 32) return false;
  if (a.mode() == BodyMode::kStatic && b.mode() == BodyMode::kStatic) return false;
  if (a.trigger() || b.trigger()) return true;
  return a.mode() == BodyMode::kDynamic || b.mode() == BodyMode::kDynamic;
}

uint32_t Physics::Impl::MetBy(int layer) const {
  return layer >= 0 && layer < 32 ? ~ignore[layer] : kAllLayers;
}

// --- Entries ----------------------------------------------------------------

PhysicsEntry* Physics::Impl::Add(Collider& c) {
  auto owned = std::make_unique<PhysicsEntry>();
  PhysicsEntry* e = owned.get();
  if (nextId == 0) nextId = 1;
  e->id = nextId++;
  e->slot = static_cast<uint32_t>(entries.size());
  e->collider = &c;
  e->handle = &c;
  c.entry_ = e;
  entries.push_back(std::move(owned));
  Bind(*e, nullptr);
  Configure(*e, true);
  return e;
}

void Physics::Impl::Remove(PhysicsEntry* e, bool notify) {
  // Leave the world completely before anyone hears of it: a leave callback
  // may enable, disable or destroy anything, this collider included.
  std::vector<Contact> ended;
  TakeContactsOf(e, ended);
  RigidBody* body = e->rigidbody;
  bool wasDriver = e->driver;
  Unbind(*e);
  RemoveFromBullet(*e);
  e->collider->entry_ = nullptr;
  uint32_t slot = e->slot;
  if (slot + 1 != entries.size()) {
    entries[slot] = std::move(entries.back());
    entries[slot]->slot = slot;
  }
  entries.pop_back();   // frees e
  if (!notify) return;  // teardown: the components around are going too
  // Another collider on the body's object takes over driving it.
  if (wasDriver && body)
    for (size_t i = 0; i < entries.size(); ++i) {
      PhysicsEntry& o = *entries[i];
      if (o.rigidbody == body && &o.collider->object() == &body->object()) {
        Unbind(o);
        Bind(o, nullptr);
        Configure(o, false);
      }
    }
  // The side still in the world hears the end, if it heard the start.
  for (const Contact& c : ended) {
    if (Live(c.ha, c.ida) && c.announcedA) Deliver(kLeave, c, true);
    if (Live(c.hb, c.idb) && c.announcedB) Deliver(kLeave, c, false);
  }
}

RigidBody* Physics::Impl::FindBody(const Collider& c, const RigidBody* gone) const {
  for (Object* o = &c.object(); o; o = o->parent())
    for (auto& comp : o->components())
      if (auto* rb = dynamic_cast<RigidBody*>(comp.get());
          rb && rb != gone && rb->isEnabled() && !o->isDestroyed() && rb->physics_ == &owner)
        return rb;
  return nullptr;
}

void Physics::Impl::Bind(PhysicsEntry& e, const RigidBody* gone) {
  RigidBody* rb = FindBody(*e.collider, gone);
  e.rigidbody = rb;
  e.driver = rb && &rb->object() == &e.collider->object() &&
             (rb->driver_ == nullptr || rb->driver_ == e.collider);
  if (e.driver) rb->driver_ = e.collider;
}

void Physics::Impl::Unbind(PhysicsEntry& e) {
  if (e.driver) e.rigidbody->driver_ = nullptr;
}

void Physics::Impl::ForgetBody(const RigidBody* body) {
  for (auto& e : entries)
    if (e->rigidbody == body) {
      e->rigidbody = nullptr;
      e->driver = false;
    }
  bodies.erase(std::remove(bodies.begin(), bodies.end(), body), bodies.end());
}

EntryConfig Physics::Impl::Wanted(const PhysicsEntry& e, bool moved) const {
  const Collider& c = *e.collider;
  EntryConfig w;
  w.mode = !e.rigidbody                            ? BodyMode::kStatic
           : e.driver && !e.rigidbody->isKinematic ? BodyMode::kDynamic
                                                   : BodyMode::kKinematic;
  w.trigger = c.isTrigger;
  w.layer = c.object().layer();
  // A simulated trigger moves with the world's step, so it stays in it.
  w.apart =
      w.trigger && w.mode != BodyMode::kDynamic && std::popcount(MetBy(w.layer)) <= kApartLayers;
  w.body = e.rigidbody;
  w.shape = c.shape();
  // Unmoved since the last exchange, the object has the scale it had.
  w.scale = moved ? c.transform().lossyScale() : e.config.scale;
  return w;
}

void Physics::Impl::Configure(PhysicsEntry& e, bool force, bool moved) {
  EntryConfig want = Wanted(e, moved);
  if (!force && want == e.config && e.inBullet) {
    if (e.mode() == BodyMode::kDynamic) {
      const RigidBody& rb = *e.rigidbody;
      BodySettings s{rb.mass,       rb.drag,           rb.angularDrag,
                     rb.useGravity, rb.freezeRotation, rb.continuous};
      if (!(s == e.settings)) ApplySettings(e);
    }
    return;
  }
  bool newShape = !e.shape || want.shape != e.config.shape || want.scale != e.config.scale;
  // A body that starts or stops being simulated starts at rest: a kinematic
  // body's velocity is only how it was moved.
  if (want.mode != e.config.mode && e.body) {
    e.body->setLinearVelocity(btVector3(0, 0, 0));
    e.body->setAngularVelocity(btVector3(0, 0, 0));
  }
  RemoveFromBullet(e);
  e.config = want;
  if (newShape) BuildShape(e);
  ApplySettings(e);
  PlaceBody(e, true);
  AddToBullet(e);
}

void Physics::Impl::BuildShape(PhysicsEntry& e) {
  const ColliderShape& s = e.config.shape;
  Vec3 k = Abs(e.config.scale);
  constexpr float kTiny = 1e-4f;
  std::unique_ptr<btCollisionShape> shape;
  switch (s.kind) {
    case ColliderShape::Kind::kBox: {
      Vec3 h = Abs(Scale(s.dims, k)) * 0.5f;
      h = {std::max(h.x, kTiny), std::max(h.y, kTiny), std::max(h.z, kTiny)};
      auto box = std::make_unique<btBoxShape>(ToBt(h));
      // Bullet keeps the margin inside the box; a thin wall needs a thin one.
      box->setMargin(std::min(0.04f, 0.5f * std::min({h.x, h.y, h.z})));
      shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::kSphere:
      shape = std::make_unique<btSphereShape>(
          std::max(std::fabs(s.dims.x) * std::max({k.x, k.y, k.z}), kTiny));
      break;
    case ColliderShape::Kind::kCapsule: {
      float r = std::max(std::fabs(s.dims.x) * std::max(k.x, k.z), kTiny);
      float h = std::max(std::fabs(s.dims.y) * k.y, 2 * r);
      shape = std::make_unique<btCapsuleShape>(r, h - 2 * r);
      break;
    }
  }
  if (!e.body) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
    e.body = std::make_unique<btRigidBody>(info);
    e.body->setUserPointer(&e);
  } else {
    e.body->setCollisionShape(shape.get());
  }
  e.shape = std::move(shape);
}

void Physics::Impl::ApplySettings(PhysicsEntry& e) {
  btRigidBody& b = *e.body;
  int flags = b.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (e.trigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b.setCcdMotionThreshold(0);
  if (e.mode() != BodyMode::kDynamic) {
    flags |= e.mode() == BodyMode::kStatic ? btCollisionObject::CF_STATIC_OBJECT
                                           : btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags);
    b.setMassProps(0, btVector3(0, 0, 0));
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    // A kinematic collider may move at any time, and a trigger must see a
    // sleeping body inside it every step: neither sleeps.
    b.forceActivationState(e.mode() == BodyMode::kKinematic || e.trigger() ? DISABLE_DEACTIVATION
                                                                           : ISLAND_SLEEPING);
    b.updateInertiaTensor();
    return;
  }
  const RigidBody& rb = *e.rigidbody;
  e.settings = {rb.mass, rb.drag, rb.angularDrag, rb.useGravity, rb.freezeRotation, rb.continuous};
  b.setCollisionFlags(flags);
  float mass = std::max(rb.mass, 1e-4f);
  btVector3 inertia(0, 0, 0);
  e.shape->calculateLocalInertia(mass, inertia);
  b.setMassProps(mass, inertia);
  b.setAngularFactor(rb.freezeRotation ? 0 : 1);
  b.setDamping(Damping(rb.drag), Damping(rb.angularDrag));
  if (rb.useGravity) {
    b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(world.getGravity());
  } else {
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(btVector3(0, 0, 0));
  }
  if (rb.continuous) {
    // Sweep a sphere inside the body whenever it moves more than that
    // sphere's radius in one step, so it stops at the first wall.
    float r = InnerRadius(*e.shape);
    b.setCcdSweptSphereRadius(0.9f * r);
    b.setCcdMotionThreshold(0.5f * r);
  }
  if (e.trigger())
    b.forceActivationState(DISABLE_DEACTIVATION);
  else if (b.getActivationState() == DISABLE_DEACTIVATION)
    b.forceActivationState(ACTIVE_TAG);
  b.activate(true);
  b.updateInertiaTensor();
}

void Physics::Impl::PlaceBody(PhysicsEntry& e, bool teleport) {
  const Transform& t = e.collider->transform();
  e.position = t.position();
  e.rotation = t.rotation();
  Vec3 offset = e.rotation * Scale(e.config.shape.center, e.config.scale);
  btTransform placed(ToBt(e.rotation), ToBt(e.position + offset));
  btRigidBody& b = *e.body;
  b.setWorldTransform(placed);
  // A kinematic body that moves keeps its last placement as the start of
  // the step, so the step sees its velocity and pushes what it meets.
  if (teleport || e.mode() != BodyMode::kKinematic) b.setInterpolationWorldTransform(placed);
  if (e.mode() == BodyMode::kDynamic) b.activate(true);
  if (e.inBullet && !e.apart() && e.mode() == BodyMode::kStatic) world.updateSingleAabb(&b);
}

void Physics::Impl::AddToBullet(PhysicsEntry& e) {
  if (e.inBullet) return;
  if (e.apart())
    apart.push_back(&e);
  else
    world.addRigidBody(e.body.get());
  e.inBullet = true;
}

void Physics::Impl::RemoveFromBullet(PhysicsEntry& e) {
  if (!e.inBullet) return;
  if (e.apart())
    apart.erase(std::find(apart.begin(), apart.end(), &e));
  else
    world.removeRigidBody(e.body.get());
  e.inBullet = false;
}

// --- Transforms in and out --------------------------------------------------

void Physics::Impl::SyncIn() {
  for (size_t i = 0; i < entries.size(); ++i) {
    PhysicsEntry& e = *entries[i];
    // Most objects have not moved since the last exchange (the house): the
    // transform's count says so without reading the placement.
    const Transform& t = e.collider->transform();
    const bool moved = t.version() != e.version;
    Configure(e, false, moved);
    if (moved && (t.position() != e.position || !(t.rotation() == e.rotation)))
      PlaceBody(e, e.mode() == BodyMode::kDynamic);
    e.version = t.version();
    if (!e.driver) continue;
    RigidBody& rb = *e.rigidbody;
    btRigidBody& b = *e.body;
    if (e.mode() == BodyMode::kDynamic) {
      bool push = rb.velocitySet_ || rb.angularSet_ || rb.deltaVelocity_ != Vec3::Zero();
      if (rb.velocitySet_) b.setLinearVelocity(ToBt(rb.setVelocity_));
      if (rb.angularSet_) b.setAngularVelocity(ToBt(rb.setAngular_));
      b.setLinearVelocity(b.getLinearVelocity() + ToBt(rb.deltaVelocity_));
      if (push) b.activate(true);
    }
    rb.velocitySet_ = rb.angularSet_ = false;
    rb.deltaVelocity_ = Vec3::Zero();
  }
}

void Physics::Impl::SyncOut() {
  for (size_t i = 0; i < entries.size(); ++i) {
    PhysicsEntry& e = *entries[i];
    if (e.mode() != BodyMode::kDynamic || !e.body->isActive()) continue;
    const btTransform& w = e.body->getWorldTransform();
    Quat q = e.rigidbody->freezeRotation ? e.rotation : FromBt(w.getRotation());
    Vec3 p = FromBt(w.getOrigin()) - q * Scale(e.config.shape.center, e.config.scale);
    Transform& t = e.collider->transform();
    if (!e.rigidbody->freezeRotation) t.SetRotation(q);
    t.SetPosition(p);
    // What the transform reads back, so the next step sees no outside move.
    e.position = t.position();
    e.rotation = t.rotation();
    e.version = t.version();
  }
}

}  // namespace nocta

// Ray, sphere and line casts against a layer mask.
#include "engine/core/Object.h"
#include "engine/physics/PhysicsImpl.h"

namespace nocta {

namespace {

bool Wanted(const PhysicsEntry* e, uint32_t mask, QueryTriggers triggers) {
  if (!e) return false;
  if (e->trigger() && triggers == QueryTriggers::kIgnore) return false;
  int layer = e->collider->object().layer();
  return layer >= 0 && layer < 32 && (mask & LayerBit(layer)) != 0;
}

bool Wanted(const btBroadphaseProxy* proxy, uint32_t mask, QueryTriggers triggers) {
  return Wanted(EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask,
                triggers);
}

// A hit at the very start means the query began inside that collider, which
// it passes through, as a ray from inside a wall is not stopped by it.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, uint32_t m, QueryTriggers t)
      : ClosestRayResultCallback(from, to), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Wanted(proxy, mask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
    if (r.m_hitFraction <= 0) return m_closestHitFraction;
    return ClosestRayResultCallback::addSingleResult(r, inWorld);
  }
  uint32_t mask;
  QueryTriggers triggers;
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, uint32_t m, QueryTriggers t)
      : ClosestConvexResultCallback(from, to), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Wanted(proxy, mask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
    if (r.m_hitFraction <= 0) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, inWorld);
  }
  uint32_t mask;
  QueryTriggers triggers;
};

}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                      RaycastHit* hit, QueryTriggers triggers) const {
  Vec3 dir = direction.Normalized();
  if (dir == Vec3::Zero() || !(maxDistance > 0)) return false;
  Vec3 end = origin + dir * maxDistance;
  RayCallback cb(ToBt(origin), ToBt(end), layerMask, triggers);
  impl_->world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
  // The triggers kept out of the broadphase, one by one.
  if (triggers == QueryTriggers::kHit) {
    btTransform from(btQuaternion::getIdentity(), cb.m_rayFromWorld);
    btTransform to(btQuaternion::getIdentity(), cb.m_rayToWorld);
    for (PhysicsEntry* e : impl_->apart)
      if (Wanted(e, layerMask, triggers))
        btCollisionWorld::rayTestSingle(from, to, e->body.get(), e->shape.get(),
                                        e->body->getWorldTransform(), cb);
  }
  if (!cb.hasHit()) return false;
  if (hit) {
    hit->collider = EntryOf(cb.m_collisionObject)->collider;
    hit->distance = cb.m_closestHitFraction * maxDistance;
    hit->point = origin + dir * hit->distance;
    hit->normal = FromBt(cb.m_hitNormalWorld).Normalized();
  }
  return true;
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                         uint32_t layerMask, RaycastHit* hit, QueryTriggers triggers) const {
  Vec3 dir = direction.Normalized();
  if (dir == Vec3::Zero() || !(maxDistance > 0)) return false;
  if (!(radius > 0)) return Raycast(origin, dir, maxDistance, layerMask, hit, triggers);
  Vec3 end = origin + dir * maxDistance;
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(end));
  SweepCallback cb(from.getOrigin(), to.getOrigin(), layerMask, triggers);
  impl_->world.convexSweepTest(&sphere, from, to, cb);
  if (triggers == QueryTriggers::kHit)
    for (PhysicsEntry* e : impl_->apart)
      if (Wanted(e, layerMask, triggers))
        btCollisionWorld::objectQuerySingle(&sphere, from, to, e->body.get(), e->shape.get(),
                                            e->body->getWorldTransform(), cb, 0);
  if (!cb.hasHit()) return false;
  if (hit) {
    hit->collider = EntryOf(cb.m_hitCollisionObject)->collider;
    hit->distance = cb.m_closestHitFraction * maxDistance;
    hit->point = FromBt(cb.m_hitPointWorld);
    hit->normal = FromBt(cb.m_hitNormalWorld).Normalized();
  }
  return true;
}

bool Physics::Linecast(Vec3 from, Vec3 to, uint32_t layerMask, RaycastHit* hit,
                       QueryTriggers triggers) const {
  return Raycast(from, to - from, (to - from).Length(), layerMask, hit, triggers);
}

}  // namespace nocta

#pragma once
// The physics world (Bullet underneath), one per engine, provided to the
// components as a service: service<Physics>().
//
// Colliders and rigid bodies join the world when they become active and
// enabled and leave it when they stop being so. Step() runs one fixed step:
//   1. bodies take their object's placement where game code moved it since
//      the last step (static and kinematic colliders, and dynamic bodies
//      whose position was written), and component fields changed since then
//      (isKinematic, isTrigger, sizes, layer) take effect;
//   2. the simulation advances by dt;
//   3. dynamic bodies write their world placement back to their objects;
//   4. contact callbacks run, on every enabled component of each collider's
//      own object: leave/end for pairs that parted, enter/begin for new
//      pairs, stay for every pair still touching (every step). Contacts are
//      those of the placements the step began with (after the fixed updates
//      moved things), before the simulation moved the bodies on.
// A collider that leaves the world (disabled, its object switched off or
// destroyed) ends its contacts at once: the other side gets leave/end; the
// leaving side gets nothing.
//
// Pairs: two colliders without a rigid body (static geometry) never meet;
// solid pairs need a dynamic body on one side; a trigger meets anything with
// a rigid body on one side. Colliders of the same rigid body never meet.
//
// Queries see the world as of the last step or SyncTransforms() (and the
// colliders added since) and skip colliders that contain the query's start.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

namespace nocta {

class Collider;
class RigidBody;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  Vec3 normal;
  // From the query's origin; for a sphere cast, how far the sphere's centre
  // travelled before touching.
  float distance = 0;
};

// Whether a query hits trigger colliders.
enum class QueryTriggers { kIgnore, kHit };

inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr uint32_t LayerBit(int layer) { return 1u << layer; }

class Physics {
 public:
  static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};

  Physics();
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  Vec3 gravity() const { return gravity_; }
  void SetGravity(Vec3 g);

  // One fixed step of dt seconds (the frame calls it once per 0.02 s step,
  // after the fixed updates).
  void Step(float dt);
  // The first part of a step on its own: the world takes the objects'
  // placements and the components' fields as they are now, so that a query
  // sees a collider moved or resized since the last step.
  void SyncTransforms();

  // First hit along the ray within maxDistance on the layers of the mask.
  // `direction` need not be unit length. `hit` may be null.
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, RaycastHit* hit,
               QueryTriggers triggers = QueryTriggers::kIgnore) const;
  bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit* hit,
               QueryTriggers triggers = QueryTriggers::kIgnore) const {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit, triggers);
  }
  // A sphere of `radius` swept from origin along direction for up to
  // maxDistance; the first collider it touches.
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, uint32_t layerMask,
                  RaycastHit* hit, QueryTriggers triggers = QueryTriggers::kIgnore) const;
  // Whether anything on the mask crosses the segment from `from` to `to`.
  bool Linecast(Vec3 from, Vec3 to, uint32_t layerMask, RaycastHit* hit = nullptr,
                QueryTriggers triggers = QueryTriggers::kIgnore) const;

  // The layer collision matrix: ignored layer pairs never touch (neither
  // solid contacts nor triggers). Every pair collides by default.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  // Colliders in the world now.
  size_t colliderCount() const;

 private:
  friend class Collider;
  friend class RigidBody;
  struct Impl;

  void Add(Collider& c);
  void Remove(Collider& c);
  // A rigid body joined or is leaving: the colliders below it rebind.
  void Rebind(RigidBody& body, bool leaving);

  Vec3 gravity_ = kDefaultGravity;
  std::unique_ptr<Impl> impl_;
};

}  // namespace nocta

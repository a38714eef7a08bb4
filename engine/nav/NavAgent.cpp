/*
 * Holds an agent's destination and passes it to the crowd as a move request. Enabling and
 * disabling add it to and remove it from Navigation, and a request reaches the crowd only while
 * the agent has a slot there.
 */
#include "engine/nav/NavAgent.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Object.h"
#include "engine/nav/Navigation.h"

namespace nocta {

void NavAgent::Describe(TypeBuilder<NavAgent>& t) {
  t.field("speed", &NavAgent::speed)
      .field("acceleration", &NavAgent::acceleration)
      .field("angularSpeed", &NavAgent::angularSpeed)
      .field("stoppingDistance", &NavAgent::stoppingDistance)
      .field("radius", &NavAgent::radius)
      .field("height", &NavAgent::height)
      .field("baseOffset", &NavAgent::baseOffset)
      .op("ResetPath", &NavAgent::ResetPath);
}

void NavAgent::Enabled() { service<Navigation>().Add(*this); }
void NavAgent::Disabled() {
  service<Navigation>().Remove(*this);
  velocity_ = {};
}

bool NavAgent::SetDestination(Vec3 target) {
  Navigation& nav = service<Navigation>();
  // A target within 0.001 units of the last one, already asked for, skips the mesh search.
  if (hasDestination_ && moveRequested_ && (target - requested_).Length() < 1e-3f) return true;
  requested_ = target;
  // The raw target stands in until the search below finds a point on the mesh.
  destination_ = target;
  hasDestination_ = true;
  if (slot_ < 0 || !nav.crowd_) {
    moveRequested_ = false;  // asked for once the agent is placed
    return false;
  }
  Vec3 reach = nav.mesh().defaultReach();
  dtQueryFilter filter;
  dtPolyRef ref = 0;
  Vec3 onMesh;
  if (dtStatusFailed(
          nav.mesh().query()->findNearestPoly(&target.x, &reach.x, &filter, &ref, &onMesh.x)) ||
      !ref) {
    moveRequested_ = true;  // nowhere to go: do not ask again every frame
    return false;
  }
  destination_ = onMesh;
  moveRequested_ = nav.crowd_->requestMoveTarget(slot_, ref, &onMesh.x);
  return moveRequested_;
}

void NavAgent::ResetPath() {
  hasDestination_ = false;
  moveRequested_ = false;
  Navigation& nav = service<Navigation>();
  if (slot_ >= 0 && nav.crowd_) nav.crowd_->resetMoveTarget(slot_);
}

float NavAgent::remainingDistance() const {
  if (!hasDestination_) return 0;
  // Measured from the feet: with baseOffset 1, an object at height 1 has its feet at 0, so the
  // offset adds no distance.
  Vec3 feet = transform().position() - Vec3{0, baseOffset, 0};
  return (destination_ - feet).Length();
}

}  // namespace nocta

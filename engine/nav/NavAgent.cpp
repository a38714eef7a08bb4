#include "engine/nav/NavAgent.h"

#include "engine/core/Object.h"
#include "engine/nav/Navigation.h"

namespace nocta {

void NavAgent::Describe(TypeBuilder<NavAgent>& t) {
  // Bounded: the crowd's neighbour and corridor queries grow with the
  // radius and speeds, and a huge agent stalls the first frame in them.
  t.field("speed", &NavAgent::speed, 0, 50)
      .field("acceleration", &NavAgent::acceleration, 0, 500)
      .field("angularSpeed", &NavAgent::angularSpeed, 0, 36000)
      .field("stoppingDistance", &NavAgent::stoppingDistance, 0, 100)
      .field("radius", &NavAgent::radius, 0.01, 5)
      .field("height", &NavAgent::height, 0.01, 20)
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
  if (hasDestination_ && moveRequested_ && (target - requested_).Length() < 1e-3f) return true;
  requested_ = target;
  destination_ = target;
  hasDestination_ = true;
  if (slot_ < 0 || !nav.crowd_) {
    moveRequested_ = false;  // asked for once the agent is placed
    return false;
  }
  Vec3 onMesh;
  if (!nav.mesh().NearestPoint(target, nav.mesh().defaultReach(), &onMesh)) {
    moveRequested_ = true;  // nowhere to go: do not ask again every frame
    return false;
  }
  destination_ = onMesh;
  moveRequested_ = nav.RequestMove(*this, onMesh);
  return moveRequested_;
}

void NavAgent::ResetPath() {
  hasDestination_ = false;
  moveRequested_ = false;
  service<Navigation>().StopMove(*this);
}

float NavAgent::remainingDistance() const {
  if (!hasDestination_) return 0;
  // Measured from the feet: with baseOffset 1, an object at height 1 has its feet at 0, so the
  // offset adds no distance.
  Vec3 feet = transform().position() - Vec3{0, baseOffset, 0};
  return (destination_ - feet).Length();
}

}  // namespace nocta

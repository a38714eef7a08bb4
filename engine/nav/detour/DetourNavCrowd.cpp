// The agents on Detour's crowd: steering along path corridors, avoidance of
// the other agents by velocity sampling, and separation.
#include <DetourCrowd.h>

#include <algorithm>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/detour/DetourImpl.h"

namespace nocta {

struct NavCrowd::Impl {
  const NavMesh& mesh;
  dtCrowd* crowd = nullptr;
  explicit Impl(const NavMesh& m) : mesh(m) {}
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() { dtFreeCrowd(crowd); }
};

namespace {
// Avoidance scores sampled velocities against the walls near the agent and
// against each neighbour (up to six) by a swept circle test, the costly
// part. An agent alone affords the fine pattern: a centre and two rings of
// seven, refined five times (75 samples). Beside others, each sample costs
// once more per neighbour, so the pattern coarsens as they come: 30 samples
// beside one or two, 15 beside three or more. A crowd then costs per agent
// about what a lone agent does; one alone keeps the fine pattern.
enum AvoidancePattern : unsigned char { kAlone, kBesideFew, kBesideMany };

struct Pattern {
  unsigned char divs, rings, depth;
};
constexpr Pattern kPatterns[] = {{7, 2, 5}, {7, 2, 2}, {7, 2, 1}};

unsigned char PatternFor(int neighbours) {
  return neighbours == 0 ? kAlone : neighbours < 3 ? kBesideFew : kBesideMany;
}

void SetPatterns(dtCrowd& crowd) {
  for (unsigned char i = kAlone; i <= kBesideMany; ++i) {
    dtObstacleAvoidanceParams q{};
    q.velBias = 0.4f;
    q.weightDesVel = 2;
    q.weightCurVel = 0.75f;
    q.weightSide = 0.75f;
    q.weightToi = 2.5f;
    q.horizTime = 2.5f;
    q.gridSize = 33;
    q.adaptiveDivs = kPatterns[i].divs;
    q.adaptiveRings = kPatterns[i].rings;
    q.adaptiveDepth = kPatterns[i].depth;
    crowd.setObstacleAvoidanceParams(i, &q);
  }
}

dtCrowdAgentParams ParamsOf(const NavCrowdAgentParams& a) {
  dtCrowdAgentParams p{};
  p.radius = a.radius;
  p.height = a.height;
  p.maxAcceleration = a.maxAcceleration;
  p.maxSpeed = a.maxSpeed;
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = kAlone;
  p.separationWeight = 2;
  return p;
}
}  // namespace

NavCrowd::NavCrowd(const NavMesh& mesh, int maxAgents, float maxAgentRadius)
    : impl_(std::make_unique<Impl>(mesh)) {
  if (!mesh.impl()) return;
  impl_->crowd = dtAllocCrowd();
  if (impl_->crowd && !impl_->crowd->init(maxAgents, maxAgentRadius, mesh.impl()->mesh)) {
    dtFreeCrowd(impl_->crowd);
    impl_->crowd = nullptr;
  }
  if (impl_->crowd) SetPatterns(*impl_->crowd);
}

NavCrowd::~NavCrowd() = default;

bool NavCrowd::ok() const { return impl_->crowd != nullptr; }

int NavCrowd::Add(Vec3 feet, const NavCrowdAgentParams& params) {
  dtCrowdAgentParams p = ParamsOf(params);
  return impl_->crowd->addAgent(&feet.x, &p);
}

void NavCrowd::Remove(int slot) { impl_->crowd->removeAgent(slot); }

void NavCrowd::SetParams(int slot, const NavCrowdAgentParams& params) {
  dtCrowdAgentParams p = ParamsOf(params);
  impl_->crowd->updateAgentParameters(slot, &p);
}

bool NavCrowd::RequestMove(int slot, Vec3 onMesh) {
  // The polygon under a point already on the mesh.
  const Vec3 reach{0.05f, 0.2f, 0.05f};
  dtQueryFilter filter;
  dtPolyRef ref = 0;
  Vec3 nearest;
  if (dtStatusFailed(impl_->mesh.impl()->query->findNearestPoly(&onMesh.x, &reach.x, &filter, &ref,
                                                                &nearest.x)) ||
      !ref)
    return false;
  return impl_->crowd->requestMoveTarget(slot, ref, &nearest.x);
}

void NavCrowd::ResetMove(int slot) { impl_->crowd->resetMoveTarget(slot); }

void NavCrowd::Update(float dt) {
  // The neighbours found by the last update choose this one's pattern: the
  // crowd finds them inside update(), after it could be told.
  for (int i = 0; i < impl_->crowd->getAgentCount(); ++i)
    if (dtCrowdAgent* a = impl_->crowd->getEditableAgent(i); a->active)
      a->params.obstacleAvoidanceType = PatternFor(a->nneis);
  impl_->crowd->update(dt, nullptr);
}

bool NavCrowd::State(int slot, Vec3* feet, Vec3* velocity) const {
  const dtCrowdAgent* a = impl_->crowd->getAgent(slot);
  if (!a || !a->active) return false;
  *feet = {a->npos[0], a->npos[1], a->npos[2]};
  *velocity = {a->vel[0], a->vel[1], a->vel[2]};
  return true;
}

}  // namespace nocta

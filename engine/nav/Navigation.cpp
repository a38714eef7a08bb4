#include "engine/nav/Navigation.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavBlocker.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavSurface.h"

namespace nocta {

namespace {
constexpr int kMaxAgents = 32;
constexpr float kTurnBelowSpeed = 0.05f;  // slower than this, an agent keeps its heading

NavCrowdAgentParams ParamsOf(const NavAgent& a) {
  return {std::max(0.05f, a.radius), std::max(0.1f, a.height), std::max(0.0f, a.speed),
          std::max(0.0f, a.acceleration)};
}

float Degrees(float r) { return r * 57.29578f; }

// Turns `from` towards `to` (degrees) by at most `step`, the short way.
float TurnTowards(float from, float to, float step) {
  float d = std::remainder(to - from, 360.0f);
  return from + std::clamp(d, -step, step);
}
}  // namespace

Navigation::Navigation(World& world) : world_(world) {}
Navigation::~Navigation() = default;

bool Navigation::Rebuild() {
  rebuild_ = false;
  auto t0 = std::chrono::steady_clock::now();
  for (NavAgent* a : agents_) a->slot_ = -1;
  crowd_.reset();
  NavGeometry geometry;
  std::vector<NavBox> carved;
  const NavSurface* first = nullptr;
  world_.ForEachObject([&](Object& o) {
    if (o.isDestroyed() || !o.activeInHierarchy()) return;
    if (auto* s = o.GetComponent<NavSurface>(); s && s->isActiveAndEnabled()) {
      if (!first) first = s;
      s->Gather(geometry);
    }
    if (auto* b = o.GetComponent<NavBlocker>(); b && b->isActiveAndEnabled())
      carved.push_back(b->WorldBounds());
  });
  error_.clear();
  bool built = false;
  if (first) {
    built = mesh_.Build(geometry, carved, first->settings(), &error_);
    if (!built) Log::Error("navigation mesh: " + error_);
  } else {
    mesh_.Build({}, {}, {}, nullptr);  // no surface: no mesh
  }
  if (built) {
    crowd_ = std::make_unique<NavCrowd>(mesh_, kMaxAgents, std::max(1.0f, first->agentRadius));
    if (!crowd_->ok()) {
      crowd_.reset();
      error_ = "the crowd could not be made";
      built = false;
    }
  }
  buildSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return built;
}

void Navigation::Add(NavAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void Navigation::Remove(NavAgent& agent) {
  Unplace(agent);
  std::erase(agents_, &agent);
}

bool Navigation::Place(NavAgent& agent) {
  if (!crowd_) return false;
  Vec3 feet = agent.transform().position() - Vec3{0, agent.baseOffset, 0};
  Vec3 onMesh;
  if (!mesh_.NearestPoint(feet, mesh_.defaultReach(), &onMesh)) return false;
  int slot = crowd_->Add(onMesh, ParamsOf(agent));
  if (slot < 0) {
    Log::Error("navigation: too many agents");
    return false;
  }
  agent.slot_ = slot;
  agent.moveRequested_ = false;
  agent.transform().SetPosition(onMesh + Vec3{0, agent.baseOffset, 0});
  agent.placedVersion_ = agent.transform().version();
  return true;
}

void Navigation::Unplace(NavAgent& agent) {
  if (agent.slot_ >= 0 && crowd_) crowd_->Remove(agent.slot_);
  agent.slot_ = -1;
  agent.moveRequested_ = false;
  agent.velocity_ = {};
}

bool Navigation::RequestMove(NavAgent& agent, Vec3 onMesh) {
  return agent.slot_ >= 0 && crowd_ && crowd_->RequestMove(agent.slot_, onMesh);
}

void Navigation::StopMove(NavAgent& agent) {
  if (agent.slot_ >= 0 && crowd_) crowd_->ResetMove(agent.slot_);
}

void Navigation::Step(float dt) {
  if (rebuild_) Rebuild();
  if (!crowd_ || dt <= 0) return;
  for (NavAgent* a : agents_) {
    // Moved by game code since our last write: it starts again from there.
    if (a->slot_ >= 0 && a->transform().version() != a->placedVersion_) Unplace(*a);
    if (a->slot_ < 0 && !Place(*a)) continue;
    crowd_->SetParams(a->slot_, ParamsOf(*a));
    if (a->hasDestination_ && !a->moveRequested_) {
      // Placed (or re-placed) after the destination was set.
      a->SetDestination(a->requested_);
    }
  }
  crowd_->Update(dt);
  for (NavAgent* a : agents_)
    if (a->slot_ >= 0) MoveAgent(*a, dt);
}

void Navigation::MoveAgent(NavAgent& a, float dt) {
  Vec3 pos;
  if (!crowd_->State(a.slot_, &pos, &a.velocity_)) return;
  Transform& t = a.transform();
  t.SetPosition(pos + Vec3{0, a.baseOffset, 0});
  Vec3 flat{a.velocity_.x, 0, a.velocity_.z};
  if (flat.Length() > kTurnBelowSpeed) {
    Vec3 e = t.eulerAngles();
    float yaw = TurnTowards(e.y, Degrees(std::atan2(flat.x, flat.z)), a.angularSpeed * dt);
    t.SetEulerAngles({e.x, yaw, e.z});
  }
  if (a.hasDestination_ && a.remainingDistance() <= std::max(a.stoppingDistance, 0.05f)) {
    crowd_->ResetMove(a.slot_);
    a.moveRequested_ = true;  // arrived: nothing more to ask for
    a.velocity_ = {};
  }
  a.placedVersion_ = t.version();
}

}  // namespace nocta

// The agents on the walkable grid: each follows the corners of its path,
// steers to pass the others on a consistent side, is pushed out of them
// when they touch, and slides along the edges of the walkable cells.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/grid/GridImpl.h"

namespace nocta {

namespace {
constexpr float kCheckSeconds = 1.0f;  // how often an agent checks it still sees its way
constexpr float kLookAhead = 1.5f;     // seconds ahead that a meeting is avoided
constexpr float kPassingGap = 0.1f;    // kept between two agents passing
constexpr int kPushIterations = 4;

Vec3 FlatOf(Vec3 v) { return {v.x, 0, v.z}; }
float FlatLength(Vec3 v) { return std::hypot(v.x, v.z); }
// Right of a heading in this world (x right, z forward, y up).
Vec3 RightOf(Vec3 v) { return Vec3{v.z, 0, -v.x}.Normalized(); }

struct GridAgent {
  bool active = false;
  NavCrowdAgentParams params;
  int cell = NavGrid::kNoCell;
  Vec3 pos, vel, desired;
  bool moving = false;
  Vec3 target;
  int targetCell = NavGrid::kNoCell;
  std::vector<Vec3> corners;
  std::vector<int> cornerCells;
  size_t next = 0;
  float checkIn = 0;
};
}  // namespace

struct NavCrowd::Impl {
  const NavGrid* grid = nullptr;
  int maxAgents = 0;
  std::vector<GridAgent> agents;

  void Plan(GridAgent& a) const {
    grid->Path(a.cell, a.pos, a.targetCell, a.target, &a.corners, &a.cornerCells);
    a.next = 1;
    a.checkIn = kCheckSeconds;
  }
  void Retarget(GridAgent& a, int cell, Vec3 target) const;
  void Steer(GridAgent& a, float dt) const;
  void Avoid(GridAgent& a, const GridAgent& other) const;
  void PushApart();
};

void NavCrowd::Impl::Steer(GridAgent& a, float dt) const {
  a.desired = {};
  if (!a.moving) return;
  // Pushed off its way (by another agent, along a wall): planned again.
  if ((a.checkIn -= dt) <= 0) {
    a.checkIn = kCheckSeconds;
    if (a.next < a.corners.size() &&
        !grid->Visible(a.cell, a.pos, a.corners[a.next], a.cornerCells[a.next]))
      Plan(a);
  }
  // Corners reached are passed (one frame's walk counts as reached).
  float reached = std::max(0.05f, FlatLength(a.vel) * dt * 1.5f);
  while (a.next + 1 < a.corners.size() && FlatLength(a.corners[a.next] - a.pos) < reached) ++a.next;
  if (a.next >= a.corners.size()) return;
  Vec3 to = FlatOf(a.corners[a.next] - a.pos);
  float dist = FlatLength(to);
  if (dist < 1e-4f) return;
  float speed = a.params.maxSpeed;
  // Slows down over the last two radii before the end.
  if (a.next + 1 == a.corners.size()) speed *= std::min(1.0f, dist / (2 * a.params.radius));
  a.desired = to * (speed / dist);
}

// A goal that moves (the player, every frame) is followed without a new
// search while the way's last leg still sees it.
void NavCrowd::Impl::Retarget(GridAgent& a, int cell, Vec3 target) const {
  cell = grid->Reachable(a.cell, cell, &target);
  bool had = a.moving && a.corners.size() >= 2;
  a.moving = true;
  a.target = target;
  a.targetCell = cell;
  if (had) {
    size_t last = a.corners.size() - 1;
    if (a.next >= last && grid->Visible(a.cell, a.pos, target, cell)) {
      a.corners = {a.pos, target};
      a.cornerCells = {a.cell, cell};
      a.next = 1;
      return;
    }
    if (a.next < last &&
        grid->Visible(a.cornerCells[last - 1], a.corners[last - 1], target, cell)) {
      a.corners[last] = target;
      a.cornerCells[last] = cell;
      return;
    }
  }
  Plan(a);
}

void NavCrowd::Impl::Avoid(GridAgent& a, const GridAgent& b) const {
  Vec3 d = FlatOf(b.pos - a.pos);
  float need = a.params.radius + b.params.radius + kPassingGap;
  if (FlatLength(d) > need + a.params.maxSpeed * kLookAhead) return;
  if (std::fabs(b.pos.y - a.pos.y) > std::max(a.params.height, b.params.height)) return;
  Vec3 w = FlatOf(a.desired - b.vel);  // a's motion as b sees it
  float ww = Dot(w, w);
  if (ww < 1e-6f) return;
  float t = Dot(d, w) / ww;  // when they come closest
  if (t <= 0 || t > kLookAhead) return;
  Vec3 miss = d - w * t;  // where b is then, from a
  float missBy = FlatLength(miss);
  if (missBy >= need) return;
  // Out of the way to the side b is not on; head on, both keep right.
  Vec3 right = RightOf(w);
  float side = Dot(miss, right) > 1e-3f ? -1.0f : 1.0f;
  float urgency = (1 - missBy / need) * (1 - t / kLookAhead);
  a.desired += right * (side * urgency * 2 * a.params.maxSpeed);
}

void NavCrowd::Impl::PushApart() {
  std::vector<Vec3> push(agents.size());
  for (int iteration = 0; iteration < kPushIterations; ++iteration) {
    std::fill(push.begin(), push.end(), Vec3{});
    bool any = false;
    for (size_t i = 0; i < agents.size(); ++i) {
      for (size_t j = i + 1; j < agents.size(); ++j) {
        GridAgent &a = agents[i], &b = agents[j];
        if (!a.active || !b.active) continue;
        if (std::fabs(b.pos.y - a.pos.y) > std::max(a.params.height, b.params.height)) continue;
        Vec3 d = FlatOf(b.pos - a.pos);
        float dist = FlatLength(d), overlap = a.params.radius + b.params.radius - dist;
        if (overlap <= 0) continue;
        // Standing on one spot: apart along a's right.
        Vec3 dir = dist > 1e-4f ? d / dist : RightOf(a.vel.SqrLength() > 0 ? a.vel : Vec3{0, 0, 1});
        push[i] -= dir * (overlap * 0.5f);
        push[j] += dir * (overlap * 0.5f);
        any = true;
      }
    }
    if (!any) return;
    for (size_t i = 0; i < agents.size(); ++i)
      if (agents[i].active && push[i].SqrLength() > 0)
        agents[i].cell =
            grid->Move(agents[i].cell, agents[i].pos, agents[i].pos + push[i], &agents[i].pos);
  }
}

NavCrowd::NavCrowd(const NavMesh& mesh, int maxAgents, float) : impl_(std::make_unique<Impl>()) {
  if (mesh.impl()) impl_->grid = &mesh.impl()->grid;
  impl_->maxAgents = maxAgents;
}

NavCrowd::~NavCrowd() = default;

bool NavCrowd::ok() const { return impl_->grid != nullptr; }

int NavCrowd::Add(Vec3 feet, const NavCrowdAgentParams& params) {
  const NavGrid& grid = *impl_->grid;
  Vec3 onGrid;
  int cell = grid.Nearest(feet, {grid.cellSize(), 1, grid.cellSize()}, &onGrid);
  if (cell == NavGrid::kNoCell) return -1;
  auto& agents = impl_->agents;
  auto free =
      std::find_if(agents.begin(), agents.end(), [](const GridAgent& a) { return !a.active; });
  if (free == agents.end()) {
    if (static_cast<int>(agents.size()) >= impl_->maxAgents) return -1;
    free = agents.emplace(agents.end());
  }
  *free = GridAgent{};
  free->active = true;
  free->params = params;
  free->cell = cell;
  free->pos = onGrid;
  return static_cast<int>(free - agents.begin());
}

void NavCrowd::Remove(int slot) { impl_->agents[slot] = GridAgent{}; }

void NavCrowd::SetParams(int slot, const NavCrowdAgentParams& params) {
  impl_->agents[slot].params = params;
}

bool NavCrowd::RequestMove(int slot, Vec3 onMesh) {
  const NavGrid& grid = *impl_->grid;
  GridAgent& a = impl_->agents[slot];
  Vec3 target;
  int cell = grid.Nearest(onMesh, {grid.cellSize(), 0.5f, grid.cellSize()}, &target);
  if (cell == NavGrid::kNoCell) return false;
  impl_->Retarget(a, cell, target);
  return true;
}

void NavCrowd::ResetMove(int slot) {
  GridAgent& a = impl_->agents[slot];
  a.moving = false;
  a.corners.clear();
  a.cornerCells.clear();
}

void NavCrowd::Update(float dt) {
  auto& agents = impl_->agents;
  for (GridAgent& a : agents)
    if (a.active) impl_->Steer(a, dt);
  for (GridAgent& a : agents) {
    if (!a.active || !a.moving) continue;
    for (const GridAgent& b : agents)
      if (&b != &a && b.active) impl_->Avoid(a, b);
    float speed = FlatLength(a.desired);
    if (speed > a.params.maxSpeed) a.desired *= a.params.maxSpeed / speed;
  }
  for (GridAgent& a : agents) {
    if (!a.active) continue;
    Vec3 change = a.desired - a.vel;
    float most = a.params.maxAcceleration * dt, length = change.Length();
    if (length > most) change *= most / length;
    a.vel += change;
    a.cell = impl_->grid->Move(a.cell, a.pos, a.pos + a.vel * dt, &a.pos);
  }
  impl_->PushApart();
}

bool NavCrowd::State(int slot, Vec3* feet, Vec3* velocity) const {
  if (slot < 0 || slot >= static_cast<int>(impl_->agents.size())) return false;
  const GridAgent& a = impl_->agents[slot];
  if (!a.active) return false;
  *feet = a.pos;
  *velocity = a.vel;
  return true;
}

}  // namespace nocta

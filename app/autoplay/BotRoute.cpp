#include "app/autoplay/BotRoute.h"

#include <cmath>

#include "app/autoplay/BotHands.h"
#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/nav/Navigation.h"
#include "game/house/MyDoor.h"

namespace nocta {

namespace {
// The start room (x 6..12, z 2..9 on the ground floor) and its door in
// the west wall at z 5.55; the front door at x -0.7 in the wall z 0.
constexpr float kStartDoorZ = 5.55f;
constexpr Vec3 kStartInside{7.4f, 0, kStartDoorZ}, kStartOutside{4.8f, 0, kStartDoorZ};
constexpr Vec3 kFrontInside{-0.7f, 0, 1.4f};
constexpr float kCornerReach = 0.25f;
constexpr float kStuckAfter = 1.5f;  // seconds with less than kProgress walked
constexpr float kProgress = 0.3f;
constexpr const char* kDoorButton = "/Player/PlayScreen/Buttons/OpenClose";

Vec3 OnFloorOf(Vec3 p, float y) { return {p.x, y, p.z}; }
}  // namespace

float FlatDistance(Vec3 a, Vec3 b) {
  float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

bool BotRoute::InStartRoom(Vec3 p) {
  return p.y < 3 && p.x > 6.05f && p.x < 12 && p.z > 2 && p.z < 9;
}

void BotRoute::Reset() {
  corners_.clear();
  next_ = 0;
  goal_ = {1e9f, 0, 0};
  stuck_ = sinceProgress_ = dodge_ = 0;
}

void BotRoute::Plan(Vec3 from, Vec3 goal) {
  corners_.clear();
  next_ = 0;
  goal_ = goal;
  bool fromRoom = InStartRoom(from), toRoom = InStartRoom(goal);
  if (fromRoom && toRoom) {
    corners_.push_back(goal);
    return;
  }
  if (fromRoom) {
    // Lined up with the door first, unless already in the doorway.
    if (from.x > kStartInside.x || std::fabs(from.z - kStartDoorZ) > 0.15f)
      corners_.push_back(OnFloorOf(kStartInside, from.y));
    corners_.push_back(OnFloorOf(kStartOutside, from.y));
    from = corners_.back();
  }
  bool outFront = goal.z < 0;  // the yard: through the front doorway
  Vec3 meshGoal = outFront ? OnFloorOf(kFrontInside, goal.y)
                  : toRoom ? OnFloorOf(kStartOutside, goal.y)
                           : goal;
  std::vector<Vec3> path;
  const NavMesh& mesh = engine_.navigation().mesh();
  if (mesh.FindPath(from, meshGoal, &path)) {
    KeepOffTheWalls(mesh, path);
    corners_.insert(corners_.end(), path.begin(), path.end());
  } else
    corners_.push_back(meshGoal);
  if (toRoom) corners_.push_back(OnFloorOf(kStartInside, goal.y));
  if (outFront || toRoom) corners_.push_back(goal);
}

// The mesh's corners lie one body radius from the walls, so a body that
// follows them brushes every corner it turns round, and a player touching a
// wall walks at a third of the speed. Each turn is widened: its corner moves
// away from the inside of the turn, where the mesh still reaches.
void BotRoute::KeepOffTheWalls(const NavMesh& mesh, std::vector<Vec3>& path) {
  constexpr float kClearance = 0.3f;
  for (size_t i = 1; i + 1 < path.size(); ++i) {
    Vec3 in = Vec3{path[i].x - path[i - 1].x, 0, path[i].z - path[i - 1].z}.Normalized();
    Vec3 out = Vec3{path[i + 1].x - path[i].x, 0, path[i + 1].z - path[i].z}.Normalized();
    Vec3 inside = out - in;
    if (inside.SqrLength() < 1e-4f) continue;  // straight on
    Vec3 moved = path[i] - inside.Normalized() * kClearance;
    Vec3 onMesh;
    if (mesh.NearestPoint(moved, {0.05f, 0.5f, 0.05f}, &onMesh) &&
        FlatDistance(onMesh, moved) < 0.02f)
      path[i] = onMesh;
  }
}

void BotRoute::OpenDoorInView() {
  if (doorWait_ > 0) return;
  Object* button = engine_.world().Find(kDoorButton);
  if (!button || !hands_.Shown(*button)) return;
  // The button acts on the door in focus; only a closed one in the way is
  // worth a tap (an open door beside the path would swing shut).
  Vec3 eye = hands_.eye(), view = hands_.viewDirection();
  MyDoor* nearest = nullptr;
  float best = 3.0f;
  engine_.world().ForEachObject([&](Object& o) {
    auto* d = o.GetComponent<MyDoor>();
    if (!d || !o.activeInHierarchy()) return;
    Vec3 to = o.transform().position() - eye;
    float dist = to.Length();
    if (dist < best && Dot(to, view) > 0) {
      best = dist;
      nearest = d;
    }
  });
  if (nearest && !nearest->_GetSTOpened() && hands_.Tap(*button)) doorWait_ = 1.2f;
}

bool BotRoute::WalkTo(Vec3 goal, float within, float dt) {
  Vec3 feet = hands_.feet();
  if (FlatDistance(feet, goal) <= within && std::fabs(feet.y - goal.y) < 1.5f) {
    hands_.Stop();
    return true;
  }
  if (FlatDistance(goal, goal_) > 0.5f || std::fabs(goal.y - goal_.y) > 1 ||
      next_ >= corners_.size())
    Plan(feet, goal);
  while (next_ < corners_.size() && FlatDistance(feet, corners_[next_]) < kCornerReach &&
         std::fabs(feet.y - corners_[next_].y) < 1.5f)
    ++next_;
  if (next_ >= corners_.size()) {
    hands_.Stop();
    return FlatDistance(feet, goal) <= within;
  }

  doorWait_ = std::max(0.0f, doorWait_ - dt);
  sinceProgress_ += dt;
  if (FlatDistance(feet, lastFeet_) >= kProgress) {
    lastFeet_ = feet;
    sinceProgress_ = 0;
    stuck_ = 0;
  } else if (sinceProgress_ > kStuckAfter) {
    stuck_ += dt;
  }

  Vec3 corner = corners_[next_];
  Vec3 dir = Vec3{corner.x - feet.x, 0, corner.z - feet.z}.Normalized();
  // Face the way ahead at eye level, so doors in the way come into focus.
  hands_.LookAt(hands_.eye() + dir * 4.0f, 2);
  OpenDoorInView();
  if (dodge_ > 0) {
    dodge_ -= dt;
    hands_.Move(dodgeDir_);
    if (dodge_ <= 0) Plan(feet, goal);
    return false;
  }
  if (stuck_ > 1.0f) {
    // Caught on a corner or a piece of furniture: a step aside, then a new
    // path from where the feet are.
    dodgeDir_ = (stuck_ > 2.5f ? -dir : Vec3{dir.z, 0, -dir.x});
    dodge_ = 0.6f;
    stuck_ = stuck_ > 2.5f ? 0 : stuck_;
  }
  // Slow down near a corner with a sharp turn after it.
  float speed = FlatDistance(feet, corner) < 0.6f ? 0.6f : 1.0f;
  hands_.Move(dir * speed);
  return false;
}

}  // namespace nocta

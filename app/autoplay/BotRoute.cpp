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
// The path's own end is walked onto: stopping a corner's reach short of it
// left the feet for good outside the reach of a goal the mesh barely gets
// near (a shelf's middle beyond its front), since every new path from there
// ended where the feet already stood.
constexpr float kEndReach = 0.05f;
constexpr float kStuckAfter = 1.5f;  // seconds with less than kProgress walked
constexpr float kProgress = 0.3f;
constexpr const char* kDoorButton = "/Player/PlayScreen/Buttons/OpenClose";

Vec3 OnFloorOf(Vec3 p, float y) { return {p.x, y, p.z}; }

// Distance on the ground from `p` to the segment a-b.
float ToSegment(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
  float len = Dot(ab, ab);
  float t = len > 1e-6f ? Clamp(Dot(ap, ab) / len, 0, 1) : 0;
  Vec3 q = a + ab * t;
  float dx = p.x - q.x, dz = p.z - q.z;
  return std::sqrt(dx * dx + dz * dz);
}
// Which side of the line a-b `p` lies on, on the ground.
float Side(Vec3 p, Vec3 a, Vec3 b) { return (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x); }
// Distance on the ground between the segments a-b and c-d.
float BetweenSegments(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  bool crossing = Side(c, a, b) * Side(d, a, b) < 0 && Side(a, c, d) * Side(b, c, d) < 0;
  if (crossing) return 0;
  return std::min(std::min(ToSegment(a, c, d), ToSegment(b, c, d)),
                  std::min(ToSegment(c, a, b), ToSegment(d, a, b)));
}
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
  next_ = detourEnd_ = 0;
  goal_ = {1e9f, 0, 0};
  stuck_ = sinceProgress_ = dodge_ = 0;
}

void BotRoute::Plan(Vec3 from, Vec3 goal) {
  corners_.clear();
  next_ = detourEnd_ = 0;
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

// The mesh leaves doors out, so a path may run into an open leaf standing
// out from its wall; pushing on, the body slid into the corner behind it for
// good. A corner too near a leaf moves off it, on its own side; a way that
// crosses a leaf goes round its free end: a step past its tip on the feet's
// side, then one on the far side.
const std::vector<Handle<MyDoor>>& BotRoute::SwingingLeaves() {
  World& world = engine_.world();
  bool gone = false;
  for (const Handle<MyDoor>& d : leaves_) gone = gone || !d;
  if (leavesScene_ == &world.activeScene() && !gone) return leaves_;
  leavesScene_ = &world.activeScene();
  leaves_.clear();
  world.ForEachObject([&](Object& o) {
    auto* door = o.GetComponent<MyDoor>();
    Transform* hinge = o.transform().parent();
    // A swinging leaf under its hinge (not a sliding door, not the safe's).
    if (door && !door->slide && hinge && hinge->object().name() == "Hinge")
      leaves_.emplace_back(door);
  });
  return leaves_;
}

void BotRoute::WalkRoundOpenLeaf(Vec3 feet) {
  constexpr float kClear = 0.42f, kPast = 0.45f;
  for (const Handle<MyDoor>& leaf : SwingingLeaves()) {
    if (next_ < detourEnd_) return;  // one leaf at a time
    MyDoor* door = leaf.get();
    if (!door) continue;
    Object& o = door->object();
    Transform* hinge = o.transform().parent();
    if (!o.activeInHierarchy() || !door->_GetSTOpened()) continue;
    if (std::fabs(o.transform().position().y - 1.1f - (feet.y - 1)) > 1.5f)
      continue;  // other floor
    Vec3 h = hinge->position(), c = o.transform().position();
    Vec3 tip = h + Vec3{c.x - h.x, 0, c.z - h.z} * 2;
    Vec3 along = Vec3{tip.x - h.x, 0, tip.z - h.z}.Normalized();
    Vec3 normal{-along.z, 0, along.x};
    auto aside = [&](Vec3 p) { return Side(p, h, tip) > 0 ? normal : normal * -1.0f; };
    Vec3& corner = corners_[next_];
    if (ToSegment(corner, h, tip) < kClear) {
      Vec3 ab = tip - h, ap = corner - h;
      float t = Clamp(Dot(Vec3{ap.x, 0, ap.z}, Vec3{ab.x, 0, ab.z}) / Dot(ab, ab), 0, 1);
      Vec3 q = h + Vec3{ab.x, 0, ab.z} * t;
      Vec3 off{corner.x - q.x, 0, corner.z - q.z};
      off = off.SqrLength() > 1e-6f ? off.Normalized() : aside(feet);
      corner = OnFloorOf(q + off * kClear, corner.y);
    }
    bool crosses = Side(feet, h, tip) * Side(corner, h, tip) < 0 &&
                   BetweenSegments(feet, corner, h, tip) < kClear;
    if (!crosses) continue;
    Vec3 past = tip + along * kPast;
    Vec3 near = OnFloorOf(past + aside(feet) * kClear, feet.y);
    Vec3 far = OnFloorOf(past + aside(corner) * kClear, feet.y);
    corners_.insert(corners_.begin() + static_cast<std::ptrdiff_t>(next_), {near, far});
    detourEnd_ = next_ + 2;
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
  auto reach = [&] { return next_ + 1 < corners_.size() ? kCornerReach : kEndReach; };
  while (next_ < corners_.size() && FlatDistance(feet, corners_[next_]) < reach() &&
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

  if (next_ >= detourEnd_) WalkRoundOpenLeaf(feet);
  Vec3 corner = corners_[next_];
  Vec3 dir = Vec3{corner.x - feet.x, 0, corner.z - feet.z}.Normalized();
  // Face the way ahead at eye level, so doors in the way come into focus.
  hands_.LookAt(hands_.eye() + dir * 4.0f, 2);
  OpenDoorInView();
  if (doorWait_ > 0) {
    // A door swinging open is let be until it stands open: walking on into
    // its sweep, the leaf pushed the body into the corner behind it, where
    // every new path led back into the leaf.
    hands_.Stop();
    return false;
  }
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

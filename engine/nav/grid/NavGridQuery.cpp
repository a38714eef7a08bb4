// Queries on the walkable grid: nearest points, walks along the links, line
// of sight, and A* paths pulled straight into corners.
#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "engine/nav/grid/NavGrid.h"

namespace nocta {

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
}  // namespace

Vec3 NavGrid::Centre(int i) const {
  const Cell& c = cells_[i];
  return {originX_ + (c.x + 0.5f) * cs_, c.y, originZ_ + (c.z + 0.5f) * cs_};
}

float NavGrid::HeightAt(int i, float x, float z) const {
  const Cell& c = cells_[i];
  Vec3 centre = Centre(i);
  float fx = (x - centre.x) / cs_, fz = (z - centre.z) / cs_;
  int nx = c.link[fx >= 0 ? 0 : 2], nz = c.link[fz >= 0 ? 1 : 3];
  float y = c.y;
  if (nx >= 0) y += std::min(std::fabs(fx), 0.5f) * (cells_[nx].y - c.y);
  if (nz >= 0) y += std::min(std::fabs(fz), 0.5f) * (cells_[nz].y - c.y);
  return y;
}

int NavGrid::Nearest(Vec3 p, Vec3 reach, Vec3* out) const {
  if (cells_.empty() || !std::isfinite(p.x + p.y + p.z + reach.x + reach.y + reach.z))
    return kNoCell;
  // Column numbers held to just outside the grid: a point far out makes a
  // short, empty search, not an overflowing or endless one.
  auto col = [&](float v, float origin, int count) {
    float q = std::floor((v - origin) / cs_);
    return static_cast<int>(std::clamp(q, -1.0f, static_cast<float>(count)));
  };
  const int x0 = std::max(col(p.x - reach.x, originX_, width_), 0);
  const int x1 = std::min(col(p.x + reach.x, originX_, width_), width_ - 1);
  const int z0 = std::max(col(p.z - reach.z, originZ_, depth_), 0);
  const int z1 = std::min(col(p.z + reach.z, originZ_, depth_), depth_ - 1);
  if (x0 > x1 || z0 > z1) return kNoCell;
  const int px = col(p.x, originX_, width_), pz = col(p.z, originZ_, depth_);
  int best = kNoCell;
  float bestD = kInfinity;
  Vec3 bestPoint;
  // Rings of columns outwards from p's own, until no nearer cell can follow.
  const int rings = std::max({px - x0, x1 - px, pz - z0, z1 - pz});
  for (int r = 0; r <= rings; ++r) {
    float nearestRing = std::max(0, r - 1) * cs_;
    if (nearestRing * nearestRing > bestD) break;
    auto visit = [&](int ix, int iz) {
      if (ix < x0 || ix > x1 || iz < z0 || iz > z1) return;
      int c = ix + iz * width_;
      for (int i = columnStart_[c]; i < columnStart_[c + 1]; ++i) {
        float y = cells_[i].y;
        if (std::fabs(y - p.y) > reach.y) continue;
        float lx = originX_ + ix * cs_, lz = originZ_ + iz * cs_;
        Vec3 q{std::clamp(p.x, lx, lx + cs_), 0, std::clamp(p.z, lz, lz + cs_)};
        q.y = HeightAt(i, q.x, q.z);
        float d;
        if (q.x == p.x && q.z == p.z) {  // right over it: its height beyond a step
          float over = std::max(0.0f, std::fabs(p.y - q.y) - climb_);
          d = over * over;
        } else {
          d = (q - p).SqrLength();
        }
        if (d < bestD) bestD = d, best = i, bestPoint = q;
      }
    };
    for (int ix = px - r; ix <= px + r; ++ix) {
      visit(ix, pz - r);
      if (r > 0) visit(ix, pz + r);
    }
    for (int iz = pz - r + 1; iz <= pz + r - 1; ++iz) {
      visit(px - r, iz);
      visit(px + r, iz);
    }
  }
  if (best != kNoCell && out) *out = bestPoint;
  return best;
}

int NavGrid::Step(int cell, int dx, int dz) const {
  if (dx != 0) cell = cell >= 0 ? cells_[cell].link[dx > 0 ? 0 : 2] : kNoCell;
  if (dz != 0) cell = cell >= 0 ? cells_[cell].link[dz > 0 ? 1 : 3] : kNoCell;
  return cell;
}

Vec3 NavGrid::InColumn(int cell, Vec3 p) const {
  float x0 = originX_ + cells_[cell].x * cs_;
  float z0 = originZ_ + cells_[cell].z * cs_;
  return {std::clamp(p.x, x0, x0 + cs_), p.y, std::clamp(p.z, z0, z0 + cs_)};
}

NavGrid::Walked NavGrid::Walk(int cell, Vec3 from, Vec3 to) const {
  // Column by column along the segment (x and z), crossing each column
  // edge over its link. `from` must lie in the cell's column.
  int ix = cells_[cell].x, iz = cells_[cell].z;
  const float gx = (from.x - originX_) / cs_, gz = (from.z - originZ_) / cs_;
  const float dx = (to.x - from.x) / cs_, dz = (to.z - from.z) / cs_;
  // An end on a column's edge belongs to the column the segment comes from.
  auto last = [](int i, float g, float d) {
    return d == 0 ? i : static_cast<int>(d > 0 ? std::ceil(g + d) - 1 : std::floor(g + d));
  };
  const int endX = last(ix, gx, dx), endZ = last(iz, gz, dz);
  const int sx = dx > 0 ? 1 : -1, sz = dz > 0 ? 1 : -1;
  const float stepX = dx != 0 ? std::fabs(1 / dx) : kInfinity;
  const float stepZ = dz != 0 ? std::fabs(1 / dz) : kInfinity;
  float tx = dx != 0 ? ((sx > 0 ? ix + 1 - gx : gx - ix) * stepX) : kInfinity;
  float tz = dz != 0 ? ((sz > 0 ? iz + 1 - gz : gz - iz) * stepZ) : kInfinity;
  int steps = std::abs(endX - ix) + std::abs(endZ - iz);
  while (steps-- > 0) {
    if (std::fabs(tx - tz) < 1e-6f) {
      // Through a corner: both ways round must lead to the same cell.
      int a = Step(cell, sx, sz), b = Step(Step(cell, 0, sz), sx, 0);
      if (a < 0 || a != b) {
        bool xOpen = Step(cell, sx, 0) >= 0;
        return {cell, std::min(tx, 1.0f), xOpen ? 1 : 0};
      }
      cell = a;
      ix += sx, iz += sz;
      tx += stepX, tz += stepZ;
      --steps;
    } else if (tx < tz) {
      int n = Step(cell, sx, 0);
      if (n < 0) return {cell, std::min(tx, 1.0f), 0};
      cell = n, ix += sx, tx += stepX;
    } else {
      int n = Step(cell, 0, sz);
      if (n < 0) return {cell, std::min(tz, 1.0f), 1};
      cell = n, iz += sz, tz += stepZ;
    }
    if (ix == endX && iz == endZ) break;
  }
  return {cell, 1, -1};
}

bool NavGrid::Visible(int cell, Vec3 from, Vec3 to, int toCell) const {
  Walked w = Walk(cell, InColumn(cell, from), to);
  return w.blockedAxis < 0 && w.cell == toCell;
}

int NavGrid::Move(int cell, Vec3 from, Vec3 to, Vec3* reached) const {
  Vec3 at = InColumn(cell, from);
  for (int tries = 0; tries < 3; ++tries) {
    Walked w = Walk(cell, at, to);
    cell = w.cell;
    if (w.blockedAxis < 0) {
      at = to;
      break;
    }
    // Up to just before the missing link's edge, then on along it.
    Vec3 hit = Lerp(at, to, std::max(0.0f, w.t));
    float& along = w.blockedAxis == 0 ? hit.x : hit.z;
    float origin = w.blockedAxis == 0 ? originX_ : originZ_;
    int columnIndex = w.blockedAxis == 0 ? cells_[cell].x : cells_[cell].z;
    float lo = origin + columnIndex * cs_;
    along = std::clamp(along, lo + 1e-4f * cs_, lo + cs_ * (1 - 1e-4f));
    at = hit;
    (w.blockedAxis == 0 ? to.x : to.z) = along;
  }
  *reached = {at.x, HeightAt(cell, at.x, at.z), at.z};
  return cell;
}

template <class F>
void NavGrid::ForEachMove(int i, F&& f) const {
  // Eight ways; a diagonal needs both ways round open.
  static constexpr int kMoves[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                       {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  Vec3 ci = Centre(i);
  for (const auto& m : kMoves) {
    int j = Step(i, m[0], m[1]);
    if (j < 0) continue;
    if (m[0] != 0 && m[1] != 0 && j != Step(Step(i, 0, m[1]), m[0], 0)) continue;
    f(j, (Centre(j) - ci).Length());
  }
}

void NavGrid::Distances(int source, std::vector<float>& dist) const {
  dist.assign(cells_.size(), kInfinity);
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  dist[source] = 0;
  open.push({0, source});
  while (!open.empty()) {
    // Plain names, not a structured binding: the lambda below captures them.
    const float d = open.top().first;
    const int i = open.top().second;
    open.pop();
    if (d > dist[i]) continue;
    ForEachMove(i, [&](int j, float step) {
      if (d + step < dist[j]) dist[j] = d + step, open.push({d + step, j});
    });
  }
}

void NavGrid::PlaceLandmarks() {
  // In the largest part (the house), each landmark as far as can be from
  // those before it: the far ends of the floors.
  std::vector<int> size;
  for (int c : component_) {
    if (c >= static_cast<int>(size.size())) size.resize(c + 1, 0);
    ++size[c];
  }
  int part = static_cast<int>(std::max_element(size.begin(), size.end()) - size.begin());
  int seed =
      static_cast<int>(std::find(component_.begin(), component_.end(), part) - component_.begin());
  std::vector<float> dist, least(cells_.size(), kInfinity);
  for (int i = 0; i < cellCount(); ++i)  // the first: the farthest in a straight line
    if (component_[i] == part) least[i] = (Centre(i) - Centre(seed)).Length();
  for (int k = 0; k < kLandmarks; ++k) {
    int far = seed;
    for (int i = 0; i < cellCount(); ++i)
      if (std::isfinite(least[i]) && least[i] > least[far]) far = i;
    Distances(far, dist);
    for (int i = 0; i < cellCount(); ++i) least[i] = k == 0 ? dist[i] : std::min(least[i], dist[i]);
    landmarks_.push_back(dist);
  }
}

int NavGrid::NearestInComponent(int component, Vec3 p) const {
  int best = kNoCell;
  float bestD = kInfinity;
  for (int i = 0; i < cellCount(); ++i) {
    if (component_[i] != component) continue;
    float d = (Centre(i) - p).SqrLength();
    if (d < bestD) bestD = d, best = i;
  }
  return best;
}

int NavGrid::Reachable(int fromCell, int toCell, Vec3* to) const {
  if (component_[fromCell] == component_[toCell]) return toCell;
  toCell = NearestInComponent(component_[fromCell], *to);
  Vec3 c = Centre(toCell);
  float h = cs_ * 0.5f;
  *to = {std::clamp(to->x, c.x - h, c.x + h), 0, std::clamp(to->z, c.z - h, c.z + h)};
  to->y = HeightAt(toCell, to->x, to->z);
  return toCell;
}

void NavGrid::Path(int fromCell, Vec3 from, int toCell, Vec3 to, std::vector<Vec3>* corners,
                   std::vector<int>* cornerCells) const {
  corners->clear();
  std::vector<int> ignored;
  std::vector<int>& cellsOut = cornerCells ? *cornerCells : ignored;
  cellsOut.clear();
  toCell = Reachable(fromCell, toCell, &to);
  auto add = [&](Vec3 p, int cell) {
    corners->push_back(p);
    cellsOut.push_back(cell);
  };
  add(from, fromCell);
  if (fromCell == toCell || Visible(fromCell, from, to, toCell)) {
    add(to, toCell);
    return;
  }

  // A* over the cells, eight ways; a diagonal needs both ways round open.
  const size_t n = cells_.size();
  if (seen_.size() != n) {
    cost_.assign(n, 0);
    from_.assign(n, kNoCell);
    seen_.assign(n, 0);
    search_ = 0;
  }
  if (++search_ == 0) std::fill(seen_.begin(), seen_.end(), 0), search_ = 1;
  // The straight-line estimate, raised by the landmarks' (the way round to
  // the stairs is no shorter than what the distances from a landmark tell).
  const Vec3 goal = Centre(toCell);
  auto estimate = [&](int i) {
    Vec3 c = Centre(i);
    float ax = std::fabs(c.x - goal.x), az = std::fabs(c.z - goal.z);
    float h = std::max(ax, az) + (std::sqrt(2.0f) - 1) * std::min(ax, az);
    for (const std::vector<float>& d : landmarks_)
      if (std::isfinite(d[i]) && std::isfinite(d[toCell]))
        h = std::max(h, std::fabs(d[toCell] - d[i]));
    // A hair over: of equally good cells the one nearer the goal goes first,
    // so open floors are not searched wide.
    return h * 1.001f;
  };
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  seen_[fromCell] = search_;
  cost_[fromCell] = 0;
  from_[fromCell] = kNoCell;
  open.push({estimate(fromCell), fromCell});
  bool found = false;
  while (!open.empty()) {
    const float f = open.top().first;
    const int i = open.top().second;
    open.pop();
    if (i == toCell) {
      found = true;
      break;
    }
    if (f > cost_[i] + estimate(i) + 1e-4f) continue;  // a stale entry
    float gi = cost_[i];
    ForEachMove(i, [&](int j, float step) {
      float g = gi + step;
      if (seen_[j] == search_ && g >= cost_[j]) return;
      seen_[j] = search_;
      cost_[j] = g;
      from_[j] = i;
      open.push({g + estimate(j), j});
    });
  }
  if (!found) {  // cannot happen within one part; keep the straight line
    add(to, toCell);
    return;
  }
  std::vector<int> cells;
  for (int i = toCell; i != kNoCell; i = from_[i]) cells.push_back(i);
  std::reverse(cells.begin(), cells.end());

  // Pulled straight: from each corner, on to the last cell of the path in
  // sight; that cell's centre is the next corner.
  size_t at = 0;
  Vec3 corner = from;
  while (true) {
    if (Visible(cells[at], corner, to, toCell)) break;
    size_t next = at + 1;
    while (next + 1 < cells.size() &&
           Visible(cells[at], corner, Centre(cells[next + 1]), cells[next + 1]))
      ++next;
    at = next;
    corner = Centre(cells[at]);
    add(corner, cells[at]);
    if (at + 1 >= cells.size()) break;
  }
  add(to, toCell);
}

}  // namespace nocta

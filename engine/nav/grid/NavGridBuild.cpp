// Building the walkable grid: triangles to solid spans, spans to walkable
// cells, carving, links, erosion by the agent's radius, islands dropped.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/nav/grid/NavGrid.h"

namespace nocta {

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// An island smaller than this many cells is dropped (a table top, a bed).
constexpr int kMinIslandCells = 64;
constexpr long long kMaxColumns = 64LL << 20;

struct RawSpan {
  int column;
  float ymin, ymax;
  float surf;  // the height of the top at the column's centre
  bool walkable;
};

// Keeps the part of `poly` with v[axis] * sign >= edge * sign.
void ClipHalf(const std::vector<Vec3>& poly, int axis, float edge, float sign,
              std::vector<Vec3>& out) {
  out.clear();
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    Vec3 a = poly[i], b = poly[(i + 1) % n];
    float da = (a[axis] - edge) * sign, db = (b[axis] - edge) * sign;
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) out.push_back(Lerp(a, b, da / (da - db)));
  }
}

void ClipSlab(const std::vector<Vec3>& poly, int axis, float lo, float hi, std::vector<Vec3>& tmp,
              std::vector<Vec3>& out) {
  ClipHalf(poly, axis, lo, 1, tmp);
  ClipHalf(tmp, axis, hi, -1, out);
}

float FlatArea(const std::vector<Vec3>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i)
    a += p[i].x * p[(i + 1) % n].z - p[(i + 1) % n].x * p[i].z;
  return std::fabs(a) * 0.5f;
}

// Solid spans of merged, sorted raw spans of one column.
void Merge(std::vector<RawSpan>::iterator first, std::vector<RawSpan>::iterator last, float gap,
           float climb, std::vector<RawSpan>& out) {
  out.clear();
  for (auto it = first; it != last; ++it) {
    if (out.empty() || it->ymin > out.back().ymax + gap) {
      out.push_back(*it);
      continue;
    }
    RawSpan& cur = out.back();
    if (it->ymax > cur.ymax + climb) {
      cur.surf = it->surf;
      cur.walkable = it->walkable;
    } else if (it->ymax >= cur.ymax - climb && it->walkable &&
               (!cur.walkable || it->surf > cur.surf)) {
      // Tops within a step of each other: a walkable one makes the top
      // walkable (a wall's top beside its sides, a step's edge).
      cur.surf = it->surf;
      cur.walkable = true;
    }
    cur.ymax = std::max(cur.ymax, it->ymax);
  }
}
}  // namespace

bool NavGrid::Build(const NavGeometry& geometry, const std::vector<NavBox>& carved,
                    const NavBuildSettings& s, std::string* error) {
  *this = NavGrid();
  auto fail = [&](const char* why) {
    *this = NavGrid();
    if (error) *error = why;
    return false;
  };
  if (const char* why = NavInputError(geometry, s)) return fail(why);
  const auto& verts = geometry.vertices;
  cs_ = s.cellSize;
  climb_ = std::max(0.0f, s.agentMaxClimb);

  float minX = kInfinity, maxX = -kInfinity, minZ = kInfinity, maxZ = -kInfinity;
  for (const Vec3& v : verts) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
      return fail("a vertex is not a number");
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
  }
  double w = std::floor((maxX - minX) / cs_) + 1, d = std::floor((maxZ - minZ) / cs_) + 1;
  if (w * d > static_cast<double>(kMaxColumns) || w > 0xffff || d > 0xffff)
    return fail("the level is empty or too large for the cell size");
  originX_ = minX;
  originZ_ = minZ;
  width_ = static_cast<int>(w);
  depth_ = static_cast<int>(d);

  // 1. Every triangle, cut to each column it covers, is a solid span there.
  const float cosSlope = std::cos(std::clamp(s.agentMaxSlope, 0.0f, 90.0f) * 0.017453293f);
  std::vector<RawSpan> raw;
  std::vector<Vec3> tri(3), row, cut, tmp;
  for (size_t t = 0; t + 2 < geometry.triangles.size(); t += 3) {
    Vec3 a = verts[geometry.triangles[t]], b = verts[geometry.triangles[t + 1]],
         c = verts[geometry.triangles[t + 2]];
    Vec3 n = Cross(b - a, c - a);
    if (n.SqrLength() < 1e-12f) continue;
    n = n.Normalized();
    const bool walkable = n.y >= cosSlope && n.y > 0;
    const bool upright = std::fabs(n.y) < 1e-3f;
    tri = {a, b, c};
    auto column = [&](float v, float origin, int count) {
      return std::clamp(static_cast<int>(std::floor((v - origin) / cs_)), 0, count - 1);
    };
    int z0 = column(std::min({a.z, b.z, c.z}), originZ_, depth_);
    int z1 = column(std::max({a.z, b.z, c.z}), originZ_, depth_);
    for (int iz = z0; iz <= z1; ++iz) {
      float zLo = originZ_ + iz * cs_;
      ClipSlab(tri, 2, zLo, zLo + cs_, tmp, row);
      if (row.size() < 3) continue;
      float rowMin = kInfinity, rowMax = -kInfinity;
      for (const Vec3& p : row) rowMin = std::min(rowMin, p.x), rowMax = std::max(rowMax, p.x);
      for (int ix = column(rowMin, originX_, width_); ix <= column(rowMax, originX_, width_);
           ++ix) {
        float xLo = originX_ + ix * cs_;
        ClipSlab(row, 0, xLo, xLo + cs_, tmp, cut);
        // An upright face marks the columns it touches; any other face only
        // those it covers (not the next column along its edge).
        if (cut.size() < 3 || (!upright && FlatArea(cut) < 1e-4f * cs_ * cs_)) continue;
        RawSpan span{ix + iz * width_, kInfinity, -kInfinity, 0, walkable};
        for (const Vec3& p : cut)
          span.ymin = std::min(span.ymin, p.y), span.ymax = std::max(span.ymax, p.y);
        span.surf = span.ymax;
        if (!upright) {
          float cx = xLo + cs_ * 0.5f, cz = zLo + cs_ * 0.5f;
          float y = a.y - (n.x * (cx - a.x) + n.z * (cz - a.z)) / n.y;
          span.surf = std::clamp(y, span.ymin, span.ymax);
        }
        raw.push_back(span);
      }
    }
  }
  std::sort(raw.begin(), raw.end(), [](const RawSpan& l, const RawSpan& r) {
    return l.column != r.column ? l.column < r.column : l.ymin < r.ymin;
  });

  // 2. The walkable tops with an agent's height of room above them.
  std::vector<float> ceiling;
  std::vector<RawSpan> merged;
  columnStart_.assign(static_cast<size_t>(width_) * depth_ + 1, 0);
  for (auto it = raw.begin(); it != raw.end();) {
    auto end =
        std::find_if(it, raw.end(), [&](const RawSpan& r) { return r.column != it->column; });
    Merge(it, end, s.cellHeight, climb_, merged);
    for (size_t k = 0; k < merged.size(); ++k) {
      float top = k + 1 < merged.size() ? merged[k + 1].ymin : kInfinity;
      if (!merged[k].walkable || top - merged[k].surf < s.agentHeight) continue;
      cells_.push_back({merged[k].surf,
                        static_cast<uint16_t>(it->column % width_),
                        static_cast<uint16_t>(it->column / width_),
                        {kNoCell, kNoCell, kNoCell, kNoCell}});
      ceiling.push_back(top);
      ++columnStart_[it->column + 1];
    }
    it = end;
  }
  for (size_t c = 1; c < columnStart_.size(); ++c) columnStart_[c] += columnStart_[c - 1];

  // 3. Carved boxes take out every cell whose column they overlap.
  std::vector<char> alive(cells_.size(), 1);
  for (const NavBox& box : carved) {
    int x0 = static_cast<int>(std::floor((box.min.x - originX_) / cs_));
    int x1 = static_cast<int>(std::ceil((box.max.x - originX_) / cs_)) - 1;
    int z0 = static_cast<int>(std::floor((box.min.z - originZ_) / cs_));
    int z1 = static_cast<int>(std::ceil((box.max.z - originZ_) / cs_)) - 1;
    for (int iz = std::max(z0, 0); iz <= std::min(z1, depth_ - 1); ++iz)
      for (int ix = std::max(x0, 0); ix <= std::min(x1, width_ - 1); ++ix) {
        int col = ix + iz * width_;
        for (int i = columnStart_[col]; i < columnStart_[col + 1]; ++i)
          if (cells_[i].y >= box.min.y - s.cellHeight && cells_[i].y <= box.max.y) alive[i] = 0;
      }
  }

  // 4. Links to the cells a step away with room for the agent in between.
  for (int i = 0; i < cellCount(); ++i) {
    if (!alive[i]) continue;
    Cell& c = cells_[i];
    int cx = c.x, cz = c.z;
    for (int dir = 0; dir < 4; ++dir) {
      int nx = cx + kDx[dir], nz = cz + kDz[dir];
      if (nx < 0 || nz < 0 || nx >= width_ || nz >= depth_) continue;
      int col = nx + nz * width_;
      float best = kInfinity;
      for (int j = columnStart_[col]; j < columnStart_[col + 1]; ++j) {
        float dy = std::fabs(cells_[j].y - c.y);
        float room = std::min(ceiling[i], ceiling[j]) - std::max(c.y, cells_[j].y);
        if (alive[j] && dy <= climb_ && room >= s.agentHeight && dy < best) {
          best = dy;
          c.link[dir] = j;
        }
      }
    }
  }

  // 5. Erosion: the distance of each cell from the nearest edge (a cell
  // missing a link), two units a cell straight and three diagonally.
  const int radius = static_cast<int>(std::ceil(s.agentRadius / cs_ - 1e-4f));
  if (radius > 0) {
    constexpr uint16_t kFar = 0xffff;
    std::vector<uint16_t> dist(cells_.size(), kFar);
    for (int i = 0; i < cellCount(); ++i) {
      const Cell& c = cells_[i];
      if (alive[i] && (c.link[0] < 0 || c.link[1] < 0 || c.link[2] < 0 || c.link[3] < 0))
        dist[i] = 0;
    }
    auto relax = [&](int i, int a,
                     int b) {  // from the neighbour along a, and its neighbour along b
      int n = cells_[i].link[a];
      if (n < 0) return;
      dist[i] = static_cast<uint16_t>(std::min<int>(dist[i], dist[n] + 2));
      int m = cells_[n].link[b];
      if (m >= 0) dist[i] = static_cast<uint16_t>(std::min<int>(dist[i], dist[m] + 3));
    };
    for (int i = 0; i < cellCount(); ++i)  // columns in order: -x and -z are done
      if (alive[i]) relax(i, 2, 3), relax(i, 3, 0);
    for (int i = cellCount() - 1; i >= 0; --i)
      if (alive[i]) relax(i, 0, 1), relax(i, 1, 2);
    for (int i = 0; i < cellCount(); ++i)
      if (dist[i] < 2 * radius) alive[i] = 0;
  }

  // 6. Connected parts; islands too small to matter are dropped.
  std::vector<int> part(cells_.size(), -1), stack, size;
  for (int i = 0; i < cellCount(); ++i) {
    if (!alive[i] || part[i] >= 0) continue;
    int id = static_cast<int>(size.size());
    size.push_back(0);
    stack.assign(1, i);
    part[i] = id;
    while (!stack.empty()) {
      int k = stack.back();
      stack.pop_back();
      ++size[id];
      for (int n : cells_[k].link)
        if (n >= 0 && alive[n] && part[n] < 0) part[n] = id, stack.push_back(n);
    }
  }
  for (int i = 0; i < cellCount(); ++i)
    if (alive[i] && size[part[i]] < kMinIslandCells) alive[i] = 0;

  // 7. Only the living cells are kept, in column order.
  std::vector<int> index(cells_.size(), kNoCell);
  std::vector<Cell> kept;
  std::fill(columnStart_.begin(), columnStart_.end(), 0);
  for (int i = 0; i < cellCount(); ++i)
    if (alive[i]) {
      index[i] = static_cast<int>(kept.size());
      kept.push_back(cells_[i]);
      component_.push_back(part[i]);
      ++columnStart_[cells_[i].x + cells_[i].z * width_ + 1];
    }
  for (size_t c = 1; c < columnStart_.size(); ++c) columnStart_[c] += columnStart_[c - 1];
  for (Cell& c : kept)
    for (int& n : c.link) n = n >= 0 ? index[n] : kNoCell;
  cells_ = std::move(kept);
  if (cells_.empty()) return fail("nothing is walkable");
  cells_.shrink_to_fit();
  component_.shrink_to_fit();
  PlaceLandmarks();
  return true;
}

size_t NavGrid::memoryBytes() const {
  return cells_.capacity() * sizeof(Cell) + columnStart_.capacity() * sizeof(int) +
         component_.capacity() * sizeof(int) + landmarks_.size() * cells_.size() * sizeof(float) +
         cost_.capacity() * sizeof(float) + from_.capacity() * sizeof(int) +
         seen_.capacity() * sizeof(uint32_t);
}

}  // namespace nocta

#include "engine/render/OcclusionBuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nocta {

namespace {
constexpr float kFar = std::numeric_limits<float>::infinity();
// The largest polygon a face becomes: a quad cut by the near plane.
constexpr int kMaxCorners = 8;
constexpr uint16_t kAll = 0xffff;
static_assert(OcclusionBuffer::kSub * OcclusionBuffer::kSub == 16);
}  // namespace

void OcclusionBuffer::Begin(const Matrix4& view, const Matrix4& proj, float nearClip,
                            float aspect) {
  view_ = view;
  near_ = std::max(nearClip, 1e-4f);
  height_ =
      std::clamp(static_cast<int>(std::lround(kWidth / std::max(aspect, 1e-3f))), 1, 4 * kWidth);
  sx_ = proj.at(0, 0) * 0.5f * kWidth;
  sy_ = proj.at(1, 1) * 0.5f * static_cast<float>(height_);
  covered_.assign(static_cast<size_t>(kWidth) * height_, 0);
  farInvZ_.assign(static_cast<size_t>(kWidth) * height_, kFar);
}

OcclusionBuffer::ScreenPoint OcclusionBuffer::Project(Vec3 c) const {
  float inv = 1.0f / c.z;
  return {kWidth * 0.5f + sx_ * c.x * inv, height_ * 0.5f + sy_ * c.y * inv, inv};
}

void OcclusionBuffer::AddBox(const Matrix4& model, Vec3 h) {
  Matrix4 m = view_ * model;
  Vec3 corner[8];
  for (int i = 0; i < 8; ++i)
    corner[i] = m.TransformPoint({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
  // Each face by its corners in order around it; only the faces towards
  // the camera, as the box itself is drawn.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  Vec3 centre = m.TransformPoint({});
  for (const auto& f : kFaces) {
    Vec3 q[4] = {corner[f[0]], corner[f[1]], corner[f[2]], corner[f[3]]};
    Vec3 mid = (q[0] + q[2]) * 0.5f;
    // The camera (the origin) on the outer side of the face, as the GPU's
    // culling of back faces sees it: from inside a box nothing of it shows.
    if (Dot(mid - centre, -mid) > 0) AddFace(q, 4);
  }
}

void OcclusionBuffer::AddFace(const Vec3* q, int n) {
  // Cut away what lies nearer than the near plane (the wall beside the
  // camera reaches behind it), then project.
  Vec3 kept[kMaxCorners];
  int k = 0;
  for (int i = 0; i < n && k < kMaxCorners - 1; ++i) {
    Vec3 a = q[i], b = q[(i + 1) % n];
    bool aIn = a.z >= near_, bIn = b.z >= near_;
    if (aIn) kept[k++] = a;
    if (aIn != bIn) kept[k++] = a + (b - a) * ((near_ - a.z) / (b.z - a.z));
  }
  if (k < 3) return;
  ScreenPoint p[kMaxCorners];
  for (int i = 0; i < k; ++i) p[i] = Project(kept[i]);
  FillPolygon(p, k);
}

void OcclusionBuffer::FillPolygon(const ScreenPoint* p, int n) {
  // Twice the signed area decides which side of each edge is inside.
  float area = 0;
  for (int i = 0; i < n; ++i) {
    const ScreenPoint &a = p[i], &b = p[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  if (std::fabs(area) < 1e-6f) return;
  float sign = area > 0 ? 1.0f : -1.0f;
  // 1 / z is affine on the screen: a plane through three corners far
  // enough apart (the polygon's first corner and the widest triangle).
  int bi = 1, ci = 2;
  float best = 0;
  for (int i = 1; i + 1 < n; ++i) {
    float t = std::fabs((p[i].x - p[0].x) * (p[i + 1].y - p[0].y) -
                        (p[i + 1].x - p[0].x) * (p[i].y - p[0].y));
    if (t > best) best = t, bi = i, ci = i + 1;
  }
  const ScreenPoint &a = p[0], &b = p[bi], &c = p[ci];
  float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (std::fabs(det) < 1e-9f) return;
  float gx = ((b.invZ - a.invZ) * (c.y - a.y) - (c.invZ - a.invZ) * (b.y - a.y)) / det;
  float gy = ((c.invZ - a.invZ) * (b.x - a.x) - (b.invZ - a.invZ) * (c.x - a.x)) / det;
  // The least 1 / z within a pixel, from its centre's: the farthest point.
  float slack = 0.5f * (std::fabs(gx) + std::fabs(gy));

  // Along a row of samples each edge bounds x from one side, at an x that
  // is linear in the row's y: x = slope * y + at.
  struct Bound {
    float slope, at;
  };
  Bound lower[kMaxCorners], upper[kMaxCorners];
  int nLower = 0, nUpper = 0;
  float levelLo = -kFar, levelHi = kFar;  // rows a level edge leaves inside
  for (int i = 0; i < n; ++i) {
    const ScreenPoint &e0 = p[i], &e1 = p[(i + 1) % n];
    float ex = e1.x - e0.x, ey = e1.y - e0.y;
    float k = -sign * ey;
    if (k == 0) {
      // A level edge: inside where sign * ex * (y - e0.y) >= 0.
      if (sign * ex > 0) levelLo = std::max(levelLo, e0.y);
      if (sign * ex < 0) levelHi = std::min(levelHi, e0.y);
      continue;
    }
    Bound b{-sign * ex / k, -sign * (ey * e0.x - ex * e0.y) / k};
    (k > 0 ? lower[nLower++] : upper[nUpper++]) = b;
  }

  float minY = kFar, maxY = -kFar;
  for (int i = 0; i < n; ++i) minY = std::min(minY, p[i].y), maxY = std::max(maxY, p[i].y);
  int y0 = std::max(0, static_cast<int>(std::floor(minY)));
  int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)));
  constexpr float kStep = 1.0f / kSub;
  for (int y = y0; y <= y1; ++y) {
    // Per row of samples, the span of x its samples inside every edge
    // take.
    float lo[kSub], hi[kSub];
    float rowLo = kFar, rowHi = -kFar, fullLo = 0, fullHi = static_cast<float>(kWidth);
    for (int s = 0; s < kSub; ++s) {
      float sy = y + (s + 0.5f) * kStep;
      lo[s] = 0, hi[s] = static_cast<float>(kWidth);
      if (sy < levelLo || sy > levelHi) hi[s] = -1;
      for (int i = 0; i < nLower; ++i) lo[s] = std::max(lo[s], lower[i].slope * sy + lower[i].at);
      for (int i = 0; i < nUpper; ++i) hi[s] = std::min(hi[s], upper[i].slope * sy + upper[i].at);
      if (lo[s] > hi[s]) {
        fullLo = kFar, fullHi = -kFar;
        continue;
      }
      rowLo = std::min(rowLo, lo[s]), rowHi = std::max(rowHi, hi[s]);
      fullLo = std::max(fullLo, lo[s]), fullHi = std::min(fullHi, hi[s]);
    }
    if (rowLo > rowHi) continue;
    // Pixels whose samples are all inside: the first sample from the
    // pixel's left edge at or after every row's start, and so on.
    // A bound is clamped to just past the image before it becomes a pixel:
    // a steep edge's may be huge, an empty row of samples leaves infinities,
    // and turning those into an int is undefined (it wrote outside the
    // image in the browser's build).
    auto px = [](float v) { return std::clamp(v, -2.0f, static_cast<float>(kWidth) + 2); };
    int fx0 = 1, fx1 = 0;  // none whole unless every row of samples has a span
    if (fullLo <= fullHi) {
      fx0 = static_cast<int>(std::ceil(px(fullLo - 0.5f * kStep)));
      fx1 = static_cast<int>(std::floor(px(fullHi + 0.5f * kStep))) - 1;
    }
    int x0 = std::max(0, static_cast<int>(std::ceil(px(rowLo - 1 + 0.5f * kStep))));
    int x1 = std::min(kWidth - 1, static_cast<int>(std::floor(px(rowHi - 0.5f * kStep))));
    float py = y + 0.5f;
    float invZ = a.invZ + gx * (x0 + 0.5f - a.x) + gy * (py - a.y) - slack;
    size_t at = static_cast<size_t>(y) * kWidth;
    // The pixels a face covers whole, between its edges' pixels, take the
    // short path; those on its edges build their sample masks.
    int in0 = std::max(x0, fx0), in1 = std::min(x1, fx1);
    auto cover = [&](int x, uint16_t mask, float iz) {
      if (!(iz > 0)) return;
      uint16_t& c = covered_[at + x];
      float& far = farInvZ_[at + x];
      if (c != kAll)
        c |= mask, far = std::min(far, iz);
      else if (mask == kAll)
        far = std::max(far, iz);
    };
    auto edge = [&](int x) {
      uint16_t mask = 0;
      for (int s = 0; s < kSub; ++s) {
        // Samples x + (j + 0.5) / kSub within [lo, hi].
        auto sub = [](float v) { return std::clamp(v, -2.0f, kSub + 2.0f); };
        int j0 = std::max(0, static_cast<int>(std::ceil(sub((lo[s] - x) * kSub - 0.5f))));
        int j1 = std::min(kSub - 1, static_cast<int>(std::floor(sub((hi[s] - x) * kSub - 0.5f))));
        for (int j = j0; j <= j1; ++j) mask |= static_cast<uint16_t>(1u << (s * kSub + j));
      }
      if (mask) cover(x, mask, invZ + gx * static_cast<float>(x - x0));
    };
    if (in0 > in1) {
      for (int x = x0; x <= x1; ++x) edge(x);
      continue;
    }
    for (int x = x0; x < in0; ++x) edge(x);
    for (int x = in0; x <= in1; ++x) cover(x, kAll, invZ + gx * static_cast<float>(x - x0));
    for (int x = in1 + 1; x <= x1; ++x) edge(x);
  }
}

bool OcclusionBuffer::Hidden(Vec3 center, Vec3 extent) const {
  float nearest = kFar, minX = kFar, minY = kFar, maxX = -kFar, maxY = -kFar;
  for (int i = 0; i < 8; ++i) {
    Vec3 w{center.x + (i & 1 ? extent.x : -extent.x), center.y + (i & 2 ? extent.y : -extent.y),
           center.z + (i & 4 ? extent.z : -extent.z)};
    Vec3 c = view_.TransformPoint(w);
    if (c.z < near_) return false;  // reaches the camera: never hidden
    ScreenPoint s = Project(c);
    nearest = std::min(nearest, c.z);
    minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
    minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
  }
  // Every pixel the box can touch, a pixel's margin beyond what it covers.
  int x0 = static_cast<int>(std::floor(minX)) - 1, x1 = static_cast<int>(std::floor(maxX)) + 1;
  int y0 = static_cast<int>(std::floor(minY)) - 1, y1 = static_cast<int>(std::floor(maxY)) + 1;
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, kWidth - 1), y1 = std::min(y1, height_ - 1);
  if (x0 > x1 || y0 > y1) return false;  // off the image: left to the view test
  // Strictly nearer, by more than rounding: a wall seen square on must
  // not hide itself.
  float limit = nearest * (1 - 1e-4f) - 1e-4f;
  if (!(limit > 0)) return false;
  float invLimit = 1 / limit;  // nearer than it: 1 / z above this
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (size_t i = static_cast<size_t>(y) * kWidth + x;
          covered_[i] != kAll || !(farInvZ_[i] > invLimit))
        return false;
  return true;
}

}  // namespace nocta

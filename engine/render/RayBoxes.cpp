/*
 * Stores each box as a centre, unit axes and half sizes along them, plus world-aligned bounds from
 * which a binary tree is built. Blocked and AnyHolds walk that tree with a small stack, discard
 * nodes by their bounds, and run the exact test in a box's own frame only at the leaves. Both see
 * just what the last Build covered, and answer false while there is no tree. Holding goes through
 * the box list directly and needs no tree.
 */
#include "engine/render/RayBoxes.h"

#include <algorithm>
#include <cmath>

namespace nocta {

int RayBoxes::Add(const Matrix4& model, Vec3 half, bool mover) {
  Box b;
  b.mover = mover;
  b.center = model.TransformPoint({});
  for (int i = 0; i < 3; ++i) {
    Vec3 unit;
    unit[i] = 1;
    Vec3 col = model.TransformDirection(unit);
    float len = col.Length();
    // An axis scaled to nothing has no direction to normalise, so the unit vector stands in and
    // the half size comes out near 0: a flat box, with no division by zero.
    b.axis[i] = len > 1e-9f ? col / len : unit;
    b.half[i] = std::fabs(half[i]) * len;
  }
  for (int row = 0; row < 3; ++row) {
    float e = 0;
    for (int i = 0; i < 3; ++i) e += std::fabs(b.axis[i][row]) * b.half[i];
    b.lo[row] = b.center[row] - e;
    b.hi[row] = b.center[row] + e;
  }
  boxes_.push_back(b);
  return static_cast<int>(boxes_.size()) - 1;
}

void RayBoxes::Build() {
  order_.resize(boxes_.size());
  // Only this list of indices is reordered; boxes_ stays put, so the indices Add returned remain
  // valid for `skip` and `except`.
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
  nodes_.clear();
  if (!boxes_.empty()) BuildNode(0, static_cast<int>(boxes_.size()));
}

int RayBoxes::BuildNode(int first, int count) {
  // Kept as an index because the recursive calls below grow nodes_, which can move its elements
  // and would leave a reference dangling.
  int index = static_cast<int>(nodes_.size());
  nodes_.emplace_back();
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (int i = first; i < first + count; ++i)
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], boxes_[order_[i]].lo[a]);
      hi[a] = std::max(hi[a], boxes_[order_[i]].hi[a]);
    }
  nodes_[index].lo = lo;
  nodes_[index].hi = hi;
  constexpr int kLeaf = 4;
  if (count <= kLeaf) {
    nodes_[index].first = first;
    nodes_[index].count = count;
    return index;
  }
  // Halves by the boxes' centres along the longest side; ties by index,
  // so the same boxes always make the same tree.
  int axis = 0;
  for (int a = 1; a < 3; ++a)
    if (hi[a] - lo[a] > hi[axis] - lo[axis]) axis = a;
  // A split has at least 5 boxes, so neither half is empty: 5 become 2 and 3.
  int mid = first + count / 2;
  std::nth_element(order_.begin() + first, order_.begin() + mid, order_.begin() + first + count,
                   [&](int a, int b) {
                     float ca = boxes_[a].center[axis], cb = boxes_[b].center[axis];
                     return ca != cb ? ca < cb : a < b;
                   });
  int left = BuildNode(first, mid - first);
  int right = BuildNode(mid, first + count - mid);
  nodes_[index].left = left;
  nodes_[index].right = right;
  return index;
}

bool RayBoxes::Inside(const Box& b, Vec3 p, float margin) {
  Vec3 d = p - b.center;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(Dot(d, b.axis[i])) > b.half[i] + margin) return false;
  return true;
}

bool RayBoxes::Hits(const Box& b, Vec3 o, Vec3 d, float length) {
  // Slabs in the box's own frame.
  Vec3 rel = b.center - o;
  // The stretch of the segment still inside all slabs so far. With a box 5 ahead of half size 1,
  // the slab spans 4 to 6; a segment of length 3 ends with t0 = 4 past t1 = 3 and misses.
  float t0 = 0, t1 = length;
  for (int i = 0; i < 3; ++i) {
    float e = Dot(b.axis[i], rel), f = Dot(b.axis[i], d);
    if (std::fabs(f) > 1e-9f) {
      float a = (e - b.half[i]) / f, c = (e + b.half[i]) / f;
      if (a > c) std::swap(a, c);
      t0 = std::max(t0, a);
      t1 = std::min(t1, c);
      if (t0 > t1) return false;
    } else if (std::fabs(e) > b.half[i]) {
      return false;
    }
  }
  return true;
}

bool RayBoxes::Blocked(Vec3 from, Vec3 to, const std::vector<int>* skip) const {
  if (nodes_.empty()) return false;
  Vec3 seg = to - from;
  float length = seg.Length();
  if (length < 1e-6f) return false;
  Vec3 d = seg / length;
  Vec3 inv;
  // A direction flat along an axis gets a huge finite inverse, so a start between the two planes
  // gives a range from hugely negative to hugely positive, which cuts nothing.
  for (int a = 0; a < 3; ++a) inv[a] = std::fabs(d[a]) > 1e-12f ? 1 / d[a] : 1e30f;
  int stack[64];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& n = nodes_[stack[--top]];
    float t0 = 0, t1 = length;
    bool miss = false;
    for (int a = 0; a < 3 && !miss; ++a) {
      float u = (n.lo[a] - from[a]) * inv[a], v = (n.hi[a] - from[a]) * inv[a];
      if (u > v) std::swap(u, v);
      t0 = std::max(t0, u);
      t1 = std::min(t1, v);
      miss = t0 > t1;
    }
    if (miss) continue;
    if (n.left < 0) {
      for (int i = n.first; i < n.first + n.count; ++i) {
        int k = order_[i];
        const Box& b = boxes_[k];
        if (!Hits(b, from, d, length) || Inside(b, from, 0)) continue;
        if (skip && std::find(skip->begin(), skip->end(), k) != skip->end()) continue;
        return true;
      }
      continue;
    }
    // Each level leaves at most one more entry waiting, and halving keeps the tree shallow, so the
    // stack stays far below 64.
    if (top + 2 <= 64) {
      stack[top++] = n.left;
      stack[top++] = n.right;
    }
  }
  return false;
}

bool RayBoxes::AnyHolds(Vec3 p, int except, bool movers) const {
  if (nodes_.empty()) return false;
  int stack[64];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& n = nodes_[stack[--top]];
    if (p.x < n.lo.x || p.y < n.lo.y || p.z < n.lo.z || p.x > n.hi.x || p.y > n.hi.y ||
        p.z > n.hi.z)
      continue;
    if (n.left < 0) {
      for (int i = n.first; i < n.first + n.count; ++i) {
        const Box& b = boxes_[order_[i]];
        if (order_[i] != except && (movers || !b.mover) && Inside(b, p, 0)) return true;
      }
    } else if (top + 2 <= 64) {
      stack[top++] = n.left;
      stack[top++] = n.right;
    }
  }
  return false;
}

// The margin can reach past a box's stored bounds, by which the tree would discard it, so every
// box is tested; indices come out ascending.
std::vector<int> RayBoxes::Holding(Vec3 p, float margin) const {
  std::vector<int> out;
  for (size_t i = 0; i < boxes_.size(); ++i)
    if (!boxes_[i].mover && Inside(boxes_[i], p, margin)) out.push_back(static_cast<int>(i));
  return out;
}

}  // namespace nocta

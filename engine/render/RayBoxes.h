#pragma once
// A small ray caster over oriented boxes (the bounds of the house's static
// meshes), for baking light: does a segment pass through any box? A
// bounding-volume tree over the boxes' world bounds keeps a query to the
// few boxes near the segment. Built once, read-only after; no graphics.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Matrix4.h"

namespace nocta {

class RayBoxes {
 public:
  // A box of half size `half` about the local origin, placed by `model`
  // (scale included). Returns its index. A `mover` (a shut door's leaf)
  // stops segments as any box does, but what it covers shows once it
  // moves, so it holds points only for AnyHolds(..., movers = true).
  int Add(const Matrix4& model, Vec3 half, bool mover = false);
  // After the last Add and before the first query.
  void Build();

  // Whether the segment from `from` to `to` passes through a box. Boxes
  // that hold `from` are ignored (a point on a floor that runs under a
  // wall sees past the wall's foot), and so are those listed in `skip`
  // (a lamp's own shade around it).
  bool Blocked(Vec3 from, Vec3 to, const std::vector<int>* skip = nullptr) const;
  // The boxes that hold `p` (grown by `margin`), movers left out.
  std::vector<int> Holding(Vec3 p, float margin = 0) const;
  // Whether a box other than `except` holds `p` (after Build); movers
  // count only when asked.
  bool AnyHolds(Vec3 p, int except = -1, bool movers = false) const;
  int size() const { return static_cast<int>(boxes_.size()); }

 private:
  struct Box {
    Vec3 center, axis[3], half;
    Vec3 lo, hi;  // world-aligned bounds
    bool mover;
  };
  struct Node {
    Vec3 lo, hi;
    int first = 0, count = 0;  // leaf: boxes order_[first, first + count)
    int left = -1, right = -1;
  };
  int BuildNode(int first, int count);
  static bool Inside(const Box& b, Vec3 p, float margin);
  static bool Hits(const Box& b, Vec3 o, Vec3 d, float length);

  std::vector<Box> boxes_;
  std::vector<int> order_;
  std::vector<Node> nodes_;
};

}  // namespace nocta

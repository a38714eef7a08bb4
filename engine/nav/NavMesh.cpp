#include "engine/nav/NavMesh.h"

#include <algorithm>

namespace nocta {

void NavGeometry::AddBox(const Vec3 (&c)[8]) {
  int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), std::begin(c), std::end(c));
  Vec3 centre;
  for (const Vec3& v : c) centre = centre + v * 0.125f;
  // Two triangles a face, each turned to face out of the box (a mirrored
  // placement lists the corners the other way round), so a top is walkable
  // and a bottom is not. The builders take (b - a) x (c - a) as the normal
  // of triangle (a, b, c).
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  for (const auto& f : kFaces) {
    for (int t = 0; t < 2; ++t) {
      int i0 = f[0], i1 = f[t + 1], i2 = f[t + 2];
      Vec3 mid = (c[i0] + c[i1] + c[i2]) * (1.0f / 3);
      if (Dot(Cross(c[i1] - c[i0], c[i2] - c[i0]), mid - centre) < 0) std::swap(i1, i2);
      for (int i : {i0, i1, i2}) triangles.push_back(base + i);
    }
  }
}

}  // namespace nocta

#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace nocta {

MeshData MeshBuilder::Build(MeshKind kind, Vec3 s, int segments) {
  segments = std::clamp(segments, 3, 128);
  switch (kind) {
    case MeshKind::kSphere:
      return Sphere(s.x * 0.5f, segments);
    case MeshKind::kCylinder:
      return Cylinder(s.x * 0.5f, s.y, segments);
    case MeshKind::kCapsule:
      return Capsule(s.x * 0.5f, s.y, segments);
    case MeshKind::kPlane:
      return Plane(s.x, s.z);
    case MeshKind::kQuad:
      return Quad(s.x, s.y);
    case MeshKind::kBox:
      break;
  }
  return Box(s);
}

float MeshBuilder::BoundingRadius(MeshKind kind, Vec3 s) {
  auto half = [](float a, float b) { return std::sqrt(a * a + b * b) * 0.5f; };
  switch (kind) {
    case MeshKind::kSphere:
      return s.x * 0.5f;
    case MeshKind::kCylinder:
      return half(s.x, s.y);
    case MeshKind::kCapsule:
      return std::max(s.x, s.y) * 0.5f;
    case MeshKind::kPlane:
      return half(s.x, s.z);
    case MeshKind::kQuad:
      return half(s.x, s.y);
    case MeshKind::kBox:
      break;
  }
  return s.Length() * 0.5f;
}

Vec3 MeshBuilder::HalfExtents(MeshKind kind, Vec3 s) {
  float r = s.x * 0.5f;
  switch (kind) {
    case MeshKind::kSphere:
      return {r, r, r};
    case MeshKind::kCylinder:
      return {r, s.y * 0.5f, r};
    case MeshKind::kCapsule:
      return {r, std::max(s.x, s.y) * 0.5f, r};
    case MeshKind::kPlane:
      return {r, 0, s.z * 0.5f};
    case MeshKind::kQuad:
      return {r, s.y * 0.5f, 0};
    case MeshKind::kBox:
      break;
  }
  return s * 0.5f;
}

void MeshBuilder::Face(std::vector<Vec3> c, Vec3 outward) {
  c.erase(
      std::unique(c.begin(), c.end(), [](Vec3 a, Vec3 b) { return (a - b).SqrLength() < 1e-12f; }),
      c.end());
  if (c.size() > 1 && (c.front() - c.back()).SqrLength() < 1e-12f) c.pop_back();
  if (c.size() < 3) return;
  // Newell's method gives the plane's normal for any winding and is robust
  // for long thin facets near a sphere's poles.
  Vec3 n;
  for (size_t i = 0; i < c.size(); ++i) {
    Vec3 a = c[i], b = c[(i + 1) % c.size()];
    n += Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
  }
  // Newell's sum has the sense of (b - a) × (c - a); turn the corners so it
  // agrees with the outward hint, then the fan below keeps that winding.
  if (Dot(n, outward) < 0) {
    std::reverse(c.begin(), c.end());
    n = -n;
  }
  n = n.Normalized();
  // Planar uv: the face's two in-plane axes.
  Vec3 t = (c[1] - c[0]).Normalized();
  Vec3 b = Cross(n, t);
  auto base = static_cast<uint32_t>(out_.vertices.size());
  for (Vec3 p : c) out_.vertices.push_back({p, n, {Dot(p - c[0], t), Dot(p - c[0], b)}});
  for (uint32_t i = 1; i + 1 < c.size(); ++i) {
    out_.indices.push_back(base);
    out_.indices.push_back(base + i);
    out_.indices.push_back(base + i + 1);
  }
}

void MeshBuilder::Finish() {
  float r2 = 0;
  for (auto& v : out_.vertices) r2 = std::max(r2, v.position.SqrLength());
  out_.boundingRadius = std::sqrt(r2);
}

MeshData MeshBuilder::Box(Vec3 s) {
  MeshData d;
  MeshBuilder b(d);
  Vec3 h = s * 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      Vec3 n;
      n[axis] = sign;
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      std::vector<Vec3> c(4);
      for (int k = 0; k < 4; ++k) {
        c[k][axis] = sign * h[axis];
        c[k][u] = (k == 1 || k == 2 ? 1 : -1) * h[u];
        c[k][v] = (k >= 2 ? 1 : -1) * h[v];
      }
      b.Face(c, n);
    }
  b.Finish();
  return d;
}

MeshData MeshBuilder::GridBox(Vec3 s, const int divisions[3]) {
  MeshData d;
  Vec3 h = s * 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      Vec3 n;
      n[axis] = sign;
      // e_u × e_v is e_axis, so (u, v) order winds outwards on the + side.
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      int nu = std::max(1, divisions[u]), nv = std::max(1, divisions[v]);
      auto base = static_cast<uint32_t>(d.vertices.size());
      for (int j = 0; j <= nv; ++j)
        for (int i = 0; i <= nu; ++i) {
          Vec3 p;
          p[axis] = sign * h[axis];
          p[u] = -h[u] + s[u] * static_cast<float>(i) / static_cast<float>(nu);
          p[v] = -h[v] + s[v] * static_cast<float>(j) / static_cast<float>(nv);
          d.vertices.push_back({p, n, {p[u] + h[u], p[v] + h[v]}});
        }
      auto at = [&](int i, int j) { return base + static_cast<uint32_t>(j * (nu + 1) + i); };
      for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
          uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), e = at(i, j + 1);
          if (sign > 0)
            d.indices.insert(d.indices.end(), {a, b, c, a, c, e});
          else
            d.indices.insert(d.indices.end(), {a, c, b, a, e, c});
        }
    }
  MeshBuilder(d).Finish();
  return d;
}

void MeshBuilder::SphereBand(float r, float cy, float a0, float a1, int rings, int segments) {
  for (int i = 0; i < rings; ++i) {
    float t0 = a0 + (a1 - a0) * i / rings, t1 = a0 + (a1 - a0) * (i + 1) / rings;
    for (int j = 0; j < segments; ++j) {
      float p0 = 2 * kPi * j / segments, p1 = 2 * kPi * (j + 1) / segments;
      auto at = [&](float t, float p) {
        return Vec3{r * std::sin(t) * std::cos(p), cy + r * std::cos(t),
                    r * std::sin(t) * std::sin(p)};
      };
      Vec3 centre = (at(t0, p0) + at(t1, p1)) * 0.5f - Vec3{0, cy, 0};
      Face({at(t0, p0), at(t0, p1), at(t1, p1), at(t1, p0)}, centre);
    }
  }
}

MeshData MeshBuilder::Sphere(float radius, int segments) {
  MeshData d;
  MeshBuilder b(d);
  b.SphereBand(radius, 0, 0, kPi, std::max(2, segments / 2), segments);
  b.Finish();
  return d;
}

MeshData MeshBuilder::Cylinder(float radius, float height, int segments) {
  MeshData d;
  MeshBuilder b(d);
  float h = height * 0.5f;
  std::vector<Vec3> top, bottom;
  for (int j = 0; j < segments; ++j) {
    float p0 = 2 * kPi * j / segments, p1 = 2 * kPi * (j + 1) / segments;
    Vec3 a{radius * std::cos(p0), 0, radius * std::sin(p0)};
    Vec3 c{radius * std::cos(p1), 0, radius * std::sin(p1)};
    b.Face({a + Vec3{0, -h, 0}, c + Vec3{0, -h, 0}, c + Vec3{0, h, 0}, a + Vec3{0, h, 0}},
           (a + c) * 0.5f);
    top.push_back(a + Vec3{0, h, 0});
    bottom.push_back(a + Vec3{0, -h, 0});
  }
  b.Face(top, Vec3::Up());
  b.Face(bottom, -Vec3::Up());
  b.Finish();
  return d;
}

MeshData MeshBuilder::Capsule(float radius, float height, int segments) {
  MeshData d;
  MeshBuilder b(d);
  float h = std::max(0.0f, height * 0.5f - radius);  // half the straight part
  int rings = std::max(1, segments / 4);
  b.SphereBand(radius, h, 0, kPi * 0.5f, rings, segments);
  b.SphereBand(radius, -h, kPi * 0.5f, kPi, rings, segments);
  if (h > 0)
    for (int j = 0; j < segments; ++j) {
      float p0 = 2 * kPi * j / segments, p1 = 2 * kPi * (j + 1) / segments;
      Vec3 a{radius * std::cos(p0), 0, radius * std::sin(p0)};
      Vec3 c{radius * std::cos(p1), 0, radius * std::sin(p1)};
      b.Face({a + Vec3{0, -h, 0}, c + Vec3{0, -h, 0}, c + Vec3{0, h, 0}, a + Vec3{0, h, 0}},
             (a + c) * 0.5f);
    }
  b.Finish();
  return d;
}

MeshData MeshBuilder::Plane(float w, float dz) {
  MeshData d;
  MeshBuilder b(d);
  float x = w * 0.5f, z = dz * 0.5f;
  b.Face({{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}}, Vec3::Up());
  b.Finish();
  return d;
}

MeshData MeshBuilder::Quad(float w, float h) {
  MeshData d;
  MeshBuilder b(d);
  float x = w * 0.5f, y = h * 0.5f;
  b.Face({{-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}}, -Vec3::Forward());
  b.Finish();
  return d;
}

}  // namespace nocta

// Built only into the render tests (the main test binary globs every test
// folder but does not link the render library).
#ifdef NOCTA_RENDER_TESTS
#include <gtest/gtest.h>

#include "engine/render/MeshBuilder.h"

using namespace nocta;

namespace {

struct ShapeCase {
  const char* name;
  MeshKind kind;
  Vec3 size;
  int segments;
  bool closed;
  Vec3 extent;  // expected half size of the vertex bounds
};

const ShapeCase kShapes[] = {
    {"box", MeshKind::kBox, {1, 2, 3}, 16, true, {0.5f, 1, 1.5f}},
    {"sphere", MeshKind::kSphere, {2, 2, 2}, 12, true, {1, 1, 1}},
    {"cylinder", MeshKind::kCylinder, {1, 3, 1}, 8, true, {0.5f, 1.5f, 0.5f}},
    {"capsule", MeshKind::kCapsule, {0.5f, 1.9f, 0.5f}, 12, true, {0.25f, 0.95f, 0.25f}},
    {"short capsule", MeshKind::kCapsule, {1, 0.5f, 1}, 8, true, {0.5f, 0.5f, 0.5f}},
    {"plane", MeshKind::kPlane, {4, 0, 2}, 16, false, {2, 0, 1}},
    {"quad", MeshKind::kQuad, {1.4f, 1.2f, 0}, 16, false, {0.7f, 0.6f, 0}},
};

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

}  // namespace

// Every triangle is flat (its three vertices share one unit normal), wound
// so that (b - a) × (c - a) agrees with that normal, and faces away from
// the shape's centre; closed shapes have no holes (their outward face
// areas cancel); the vertices fill exactly the requested size.
TEST_P(MeshShapes, FlatOutwardAndSized) {
  const ShapeCase& c = GetParam();
  MeshData m = MeshBuilder::Build(c.kind, c.size, c.segments);
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  Vec3 areaSum, lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const Vertex& a = m.vertices[m.indices[t]];
    const Vertex& b = m.vertices[m.indices[t + 1]];
    const Vertex& d = m.vertices[m.indices[t + 2]];
    Vec3 cross = Cross(b.position - a.position, d.position - a.position);
    ASSERT_GT(cross.Length(), 0) << c.name << ": degenerate triangle " << t / 3;
    EXPECT_NEAR(a.normal.Length(), 1, 1e-4f);
    EXPECT_EQ(a.normal, b.normal);
    EXPECT_EQ(a.normal, d.normal);
    EXPECT_GT(Dot(cross.Normalized(), a.normal), 0.999f) << c.name << ": triangle " << t / 3;
    Vec3 centroid = (a.position + b.position + d.position) / 3;
    if (c.closed) {
      EXPECT_GT(Dot(a.normal, centroid), 0) << c.name << ": inward face " << t / 3;
    }
    areaSum += cross * 0.5f;
  }
  for (auto& v : m.vertices)
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], v.position[k]);
      hi[k] = std::max(hi[k], v.position[k]);
    }
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(hi[k], c.extent[k], 1e-4f) << c.name << " axis " << k;
    EXPECT_NEAR(lo[k], -c.extent[k], 1e-4f) << c.name << " axis " << k;
  }
  if (c.closed) {
    EXPECT_LT(areaSum.Length(), 1e-3f) << c.name << " has a hole";
  }
  EXPECT_NEAR(m.boundingRadius, MeshBuilder::BoundingRadius(c.kind, c.size), 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshShapes, ::testing::ValuesIn(kShapes), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (ch == ' ') ch = '_';
  return n;
});

// Flat shading needs vertices of their own per face; these counts are what
// the GPU gets, so a change in them is a change in cost.
TEST(MeshBuilder, VertexCountsPerFace) {
  MeshData box = MeshBuilder::Box({1, 1, 1});
  EXPECT_EQ(box.vertices.size(), 24u);
  EXPECT_EQ(box.indices.size(), 36u);
  const int s = 10;
  MeshData cyl = MeshBuilder::Cylinder(0.5f, 1, s);
  EXPECT_EQ(cyl.vertices.size(), static_cast<size_t>(4 * s + 2 * s));  // sides + two caps
  EXPECT_EQ(cyl.indices.size(), static_cast<size_t>(3 * (2 * s + 2 * (s - 2))));
  MeshData sphere = MeshBuilder::Sphere(1, s);  // 5 rings: poles are triangles
  EXPECT_EQ(sphere.vertices.size(), static_cast<size_t>(2 * s * 3 + 3 * s * 4));
  EXPECT_EQ(MeshBuilder::Plane(1, 1).vertices.size(), 4u);
  EXPECT_EQ(MeshBuilder::Quad(1, 1).vertices[0].normal, (Vec3{0, 0, -1}));
  EXPECT_EQ(MeshBuilder::Plane(1, 1).vertices[0].normal, (Vec3{0, 1, 0}));
}

#endif  // NOCTA_RENDER_TESTS

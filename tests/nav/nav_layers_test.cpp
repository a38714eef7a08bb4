// The mesh of a level with two storeys joined by a ramp, a carved room under
// the upper floor and walls with a doorway: which floor a point belongs to,
// paths up the ramp, carving by height, and the agent's radius kept off the
// walls. Both navigation backends are held to this.
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMesh.h"

using namespace nocta;

namespace {
// An axis-aligned box from its two opposite corners.
void Box(NavGeometry& g, Vec3 lo, Vec3 hi) {
  Vec3 c[8];
  for (int i = 0; i < 8; ++i)
    c[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
  g.AddBox(c);
}

// Ground 10 x 10 (top y 0); an upper floor over z 5 .. 10 (top y 3); a ramp
// 1.2 wide at x 2 .. 3.2 rising from z 0.5 to the upper floor's edge.
NavGeometry TwoStoreys() {
  NavGeometry g;
  Box(g, {0, -0.1f, 0}, {10, 0, 10});
  Box(g, {0, 2.9f, 5}, {10, 3, 10});
  Vec3 c[8];
  for (int i = 0; i < 8; ++i) {
    float z = i & 4 ? 5.0f : 0.5f;
    float top = (z - 0.5f) / 4.5f * 3;
    c[i] = {i & 1 ? 3.2f : 2.0f, i & 2 ? top : top - 0.1f, z};
  }
  g.AddBox(c);
  return g;
}

float PathLength(const std::vector<Vec3>& p) {
  float l = 0;
  for (size_t i = 1; i < p.size(); ++i) l += (p[i] - p[i - 1]).Length();
  return l;
}
}  // namespace

TEST(NavLayers, EachFloorOfAColumnIsFoundAndTheRampJoinsThem) {
  NavMesh mesh;
  std::string error;
  ASSERT_TRUE(mesh.Build(TwoStoreys(), {}, {}, &error)) << error;
  // One column, two floors: the point finds the one it stands on.
  Vec3 p;
  ASSERT_TRUE(mesh.NearestPoint({8, 0.5f, 8}, {1, 2, 1}, &p));
  EXPECT_NEAR(p.y, 0, 0.06f);
  ASSERT_TRUE(mesh.NearestPoint({8, 3.5f, 8}, {1, 2, 1}, &p));
  EXPECT_NEAR(p.y, 3, 0.06f);
  // A point that is not a number or lies far out finds nothing.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (Vec3 far : {Vec3{nan, 0, 8}, Vec3{8, 0, nan}, Vec3{1e30f, 0, 8}, Vec3{8, 0, -1e30f}})
    EXPECT_FALSE(mesh.NearestPoint(far, {1, 2, 1}, &p)) << far.x << " " << far.z;
  EXPECT_FALSE(mesh.NearestPoint({8, 0.5f, 8}, {nan, 2, 1}, &p));

  std::vector<Vec3> path;
  ASSERT_TRUE(mesh.FindPath({8, 0, 8}, {8, 3, 8}, &path));
  ASSERT_GE(path.size(), 3u);
  EXPECT_LT((path.back() - Vec3{8, 3, 8}).Length(), 0.1f);
  // Up the ramp: some corner lies on it, between the floors and within its
  // width; and a few corners do it, not one per cell.
  bool onRamp = std::any_of(path.begin(), path.end(), [](Vec3 c) {
    return c.x > 2 && c.x < 3.2f && c.z > 0.4f && c.z < 5.2f;
  });
  EXPECT_TRUE(onRamp);
  EXPECT_LE(path.size(), 8u);
  EXPECT_GT(PathLength(path), 10.0f);  // round by the ramp's foot, not straight up
}

TEST(NavLayers, ACarvedBoxTakesTheFloorInsideItButNotTheFloorAboveIt) {
  NavMesh mesh;
  std::string error;
  // The room under the upper floor, up to 2.5: the ground inside it goes,
  // the upper floor over it stays.
  std::vector<NavBox> carved{{{6, -1, 6}, {10, 2.5f, 10}}};
  ASSERT_TRUE(mesh.Build(TwoStoreys(), carved, {}, &error)) << error;
  Vec3 p;
  ASSERT_TRUE(mesh.NearestPoint({8, 3.2f, 8}, {0.5f, 0.5f, 0.5f}, &p));
  EXPECT_NEAR(p.y, 3, 0.06f);
  EXPECT_FALSE(mesh.NearestPoint({8, 0.2f, 8}, {0.5f, 0.5f, 0.5f}, &p));

  // A goal inside gives the way to the nearest point outside, the agent's
  // radius off the box, with no corner inside.
  std::vector<Vec3> path;
  ASSERT_TRUE(mesh.FindPath({2, 0, 8}, {8, 0, 8}, &path));
  for (Vec3 c : path) EXPECT_FALSE(c.y < 1 && c.x > 6 && c.z > 6) << c.x << " " << c.z;
  Vec3 end = path.back();
  EXPECT_NEAR(std::max(6 - end.x, 6 - end.z), 0.3f, 0.11f) << end.x << " " << end.z;
  EXPECT_NEAR(path.back().y, 0, 0.06f);
}

// A wall along z 5 with a doorway at x 4.4 .. 5.6: corners and the lines
// between them keep the radius off the wall; a radius wider than half the
// doorway closes it.
TEST(NavLayers, TheAgentsRadiusKeepsPathsOffTheWalls) {
  NavGeometry g;
  Box(g, {0, -0.1f, 0}, {10, 0, 10});
  const NavBox walls[] = {{{0, 0, 4.9f}, {4.4f, 2.5f, 5.1f}}, {{5.6f, 0, 4.9f}, {10, 2.5f, 5.1f}}};
  for (const NavBox& w : walls) Box(g, w.min, w.max);
  auto clearance = [&](Vec3 p) {
    float d = 1e9f;
    for (const NavBox& w : walls) {
      float dx = std::max({w.min.x - p.x, 0.0f, p.x - w.max.x});
      float dz = std::max({w.min.z - p.z, 0.0f, p.z - w.max.z});
      d = std::min(d, std::hypot(dx, dz));
    }
    return d;
  };
  struct Case {
    float radius;
    bool through;
  };
  for (Case c : {Case{0.3f, true}, Case{0.5f, true}, Case{0.7f, false}}) {
    SCOPED_TRACE(c.radius);
    NavBuildSettings s;
    s.agentRadius = c.radius;
    NavMesh mesh;
    std::string error;
    ASSERT_TRUE(mesh.Build(g, {}, s, &error)) << error;
    std::vector<Vec3> path;
    ASSERT_TRUE(mesh.FindPath({1, 0, 2}, {1, 0, 8}, &path));
    bool reached = (path.back() - Vec3{1, 0, 8}).Length() < 0.1f;
    EXPECT_EQ(reached, c.through);
    if (!c.through) {
      EXPECT_LT(path.back().z, 5);
      continue;
    }
    float least = 1e9f;
    for (size_t i = 1; i < path.size(); ++i)
      for (int k = 0; k <= 20; ++k)
        least = std::min(least, clearance(Lerp(path[i - 1], path[i], k / 20.0f)));
    EXPECT_GT(least, c.radius - 0.1f);
    EXPECT_LE(path.size(), 6u);  // the ends and the turns at the doorway, not a corner a cell
  }
}

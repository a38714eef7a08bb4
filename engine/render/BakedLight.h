#pragma once
// The light that does not move, as a function of place and facing: the
// static lamps and directional lights, each stopped by the static boxes
// between it and the point (its shadow), a soft share of each lamp's light
// thrown back by the room around it, and the ambient light dimmed where
// nearby surfaces close in (corners, under furniture). All of it is linear
// light, before exposure. Deterministic: the same boxes and lights give
// the same values bit for bit, on one thread, with no random numbers.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RayBoxes.h"

namespace nocta {

struct BakeLight {
  bool directional = false;
  Vec3 position;   // point lights
  Vec3 direction;  // where a directional light travels, unit
  Vec3 color;      // linear, intensity included
  float range = 5;
};

// Light arriving from the six axis directions (+x, -x, +y, -y, +z, -z): a
// surface facing n takes the mix weighted by n's squared parts.
using AmbientCube = std::array<Vec3, 6>;

class BakedLight {
 public:
  BakedLight(RayBoxes boxes, std::vector<BakeLight> lights, Vec3 ambient);

  // Light on a surface at `p` facing `n` (unit).
  Vec3 At(Vec3 p, Vec3 n) const;
  // The mean light over the patch of surface within `radius` of `p`: At()
  // at `p` and at four points around it on its plane that it reaches (not
  // inside a box, nothing in between, so never past a wall's foot). A
  // baked vertex stands for its patch; a thin shadow (a handrail's) or a
  // step's corner touching the vertex alone would darken all of its
  // triangles.
  Vec3 AtPatch(Vec3 p, Vec3 n, float radius) const;
  // What a moving object at `p` takes from its surroundings.
  AmbientCube Probe(Vec3 p) const;
  static Vec3 Sample(const AmbientCube& cube, Vec3 n);
  // Whether `p` lies inside a static box; with `movers`, or a shut door's
  // leaf (a probe there sees nothing true: both rooms at once).
  bool Inside(Vec3 p, int except = -1, bool movers = false) const {
    return boxes_.AnyHolds(p, except, movers);
  }

  // Share of the ambient light that reaches `p` facing `n`: 1 in the
  // open, less where surfaces within kOcclusionReach close in.
  float Openness(Vec3 p, Vec3 n) const;

  static constexpr float kOcclusionReach = 0.7f;  // metres
  static constexpr float kBounce = 0.22f;         // share of a lamp thrown back by its room

 private:
  RayBoxes boxes_;
  std::vector<BakeLight> lights_;
  std::vector<std::vector<int>> ownBoxes_;  // per light: the boxes around it (its shade)
  Vec3 ambient_;
  std::vector<Vec3> hemisphere_;  // about +z, cosine-spread
};

}  // namespace nocta

#include "engine/render/BakedLight.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Light.h"

namespace nocta {

namespace {

constexpr float kLift = 0.02f;  // rays start this far off the surface
constexpr int kOcclusionRays = 12;
constexpr float kFar = 60;  // a directional light's rays end this far out

// Two unit vectors at right angles to n and to each other.
void Frame(Vec3 n, Vec3& t, Vec3& b) {
  Vec3 up = std::fabs(n.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  t = Cross(up, n).Normalized();
  b = Cross(n, t);
}

}  // namespace

BakedLight::BakedLight(RayBoxes boxes, std::vector<BakeLight> lights, Vec3 ambient)
    : boxes_(std::move(boxes)), lights_(std::move(lights)), ambient_(ambient) {
  boxes_.Build();
  for (const BakeLight& l : lights_)
    ownBoxes_.push_back(l.directional ? std::vector<int>{} : boxes_.Holding(l.position, 0.03f));
  // A spiral of directions spread by the cosine (more towards the normal,
  // as a surface weighs the light it takes).
  for (int i = 0; i < kOcclusionRays; ++i) {
    float u = (i + 0.5f) / kOcclusionRays;
    float r = std::sqrt(u), phi = 2.39996323f * static_cast<float>(i);
    hemisphere_.push_back({r * std::cos(phi), r * std::sin(phi), std::sqrt(1 - u)});
  }
}

float BakedLight::Openness(Vec3 p, Vec3 n) const {
  Vec3 t, b;
  Frame(n, t, b);
  Vec3 from = p + n * kLift;
  int open = 0;
  for (Vec3 h : hemisphere_)
    if (!boxes_.Blocked(from, from + (t * h.x + b * h.y + n * h.z) * kOcclusionReach)) ++open;
  return static_cast<float>(open) / static_cast<float>(hemisphere_.size());
}

Vec3 BakedLight::At(Vec3 p, Vec3 n) const {
  float open = Openness(p, n);
  Vec3 light = ambient_ * open;
  Vec3 from = p + n * kLift;
  for (size_t i = 0; i < lights_.size(); ++i) {
    const BakeLight& l = lights_[i];
    if (l.directional) {
      float lambert = -Dot(n, l.direction);
      if (lambert > 0 && !boxes_.Blocked(from, from - l.direction * kFar))
        light += l.color * lambert;
      continue;
    }
    Vec3 to = l.position - p;
    float d = to.Length();
    float fall = Light::Falloff(d, l.range);
    if (fall <= 0) continue;
    float lambert = d > 1e-5f ? Dot(n, to) / d : 1;
    bool seen = !boxes_.Blocked(from, l.position, &ownBoxes_[i]);
    if (seen && lambert > 0) light += l.color * (fall * lambert);
    // What the room throws back reaches a point the lamp does not see,
    // but not through a wall: a point a little way out from the surface
    // must see the lamp (so under a table stays dark).
    if (seen || !boxes_.Blocked(p + n * 0.6f, l.position, &ownBoxes_[i]))
      light += l.color * (fall * kBounce * (0.35f + 0.65f * open));
  }
  return light;
}

Vec3 BakedLight::AtPatch(Vec3 p, Vec3 n, float radius) const {
  Vec3 sum = At(p, n);
  if (radius <= 0) return sum;
  Vec3 t, b;
  Frame(n, t, b);
  Vec3 from = p + n * kLift;
  int count = 1;
  for (Vec3 offset : {t * radius, t * -radius, b * radius, b * -radius}) {
    Vec3 q = p + offset;
    if (boxes_.AnyHolds(q + n * kLift) || boxes_.Blocked(from, q + n * kLift)) continue;
    sum += At(q, n);
    ++count;
  }
  return sum / static_cast<float>(count);
}

AmbientCube BakedLight::Probe(Vec3 p) const {
  AmbientCube cube;
  for (int i = 0; i < 6; ++i) cube[i] = ambient_;
  for (size_t i = 0; i < lights_.size(); ++i) {
    const BakeLight& l = lights_[i];
    Vec3 dir;  // towards the light
    Vec3 color;
    if (l.directional) {
      if (boxes_.Blocked(p, p - l.direction * kFar)) continue;
      dir = -l.direction;
      color = l.color;
    } else {
      Vec3 to = l.position - p;
      float d = to.Length();
      float fall = Light::Falloff(d, l.range);
      if (fall <= 0) continue;
      bool seen = !boxes_.Blocked(p, l.position, &ownBoxes_[i]);
      if (!seen) {
        // Around a corner from the lamp, only what the room throws back.
        bool nearby = !boxes_.Blocked(p + Vec3{0, 0.6f, 0}, l.position, &ownBoxes_[i]);
        if (nearby)
          for (Vec3& c : cube) c += l.color * (fall * kBounce);
        continue;
      }
      dir = d > 1e-5f ? to / d : Vec3{0, 1, 0};
      color = l.color * fall;
      for (Vec3& c : cube) c += color * kBounce;
    }
    // Each face takes the light as a surface facing that way would.
    for (int a = 0; a < 3; ++a) {
      float s = dir[a];
      cube[a * 2 + (s > 0 ? 0 : 1)] += color * std::fabs(s);
    }
  }
  return cube;
}

Vec3 BakedLight::Sample(const AmbientCube& c, Vec3 n) {
  Vec3 sq{n.x * n.x, n.y * n.y, n.z * n.z};
  return c[n.x >= 0 ? 0 : 1] * sq.x + c[n.y >= 0 ? 2 : 3] * sq.y + c[n.z >= 0 ? 4 : 5] * sq.z;
}

}  // namespace nocta

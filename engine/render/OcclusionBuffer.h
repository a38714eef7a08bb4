#pragma once
// A coarse depth image of the big solid boxes in view (walls, floors,
// ceilings), drawn on the processor before a camera draws, so that meshes
// wholly behind them (the other rooms of a house) are not sent to the GPU
// at all. Everything here errs towards drawing: a pixel counts as covered
// only when occluders cover all of it, at the farthest depth any of them
// has within it, and a mesh counts as hidden only when every pixel its
// bounding box can touch is covered nearer than the box's nearest point.
// Coverage is sampled at kSub × kSub points a pixel, so where two occluders
// meet (a wall under a ceiling, a box's own faces) the pixels along the
// seam count as covered by both together; only a gap narrower than a
// sample's spacing (a hundredth of the view's width here) can go unseen.
// No graphics calls.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Matrix4.h"

namespace nocta {

class OcclusionBuffer {
 public:
  static constexpr int kWidth = 128;
  static constexpr int kSub = 4;  // samples across a pixel, each way

  // Starts a camera's image: `view` takes the world to camera space
  // (looking along +z), `proj` is its perspective projection, `aspect`
  // its width over height.
  void Begin(const Matrix4& view, const Matrix4& proj, float nearClip, float aspect);
  // A solid box of half size `half` about the local origin, placed by
  // `model`.
  void AddBox(const Matrix4& model, Vec3 half);
  // Whether a world-aligned box (centre, half size) is wholly behind the
  // boxes added so far.
  bool Hidden(Vec3 center, Vec3 extent) const;

  int width() const { return kWidth; }
  int height() const { return height_; }

 private:
  struct ScreenPoint {
    float x, y, invZ;  // pixels, and 1 / camera-space z
  };
  // A face given by its corners in camera space, in order around it.
  void AddFace(const Vec3* corners, int n);
  void FillPolygon(const ScreenPoint* p, int n);
  ScreenPoint Project(Vec3 cameraSpace) const;

  Matrix4 view_;
  float sx_ = 1, sy_ = 1;  // camera space x / z and y / z to pixels
  float near_ = 0.05f;
  int height_ = 72;
  // Per pixel: which of its kSub × kSub samples occluders cover (bit
  // row * kSub + column), and the farthest camera-space depth within the
  // pixel of those that do, as 1 / z (no division per pixel); once all are
  // covered, a nearer occluder that covers the whole pixel alone brings it
  // nearer.
  std::vector<uint16_t> covered_;
  std::vector<float> farInvZ_;
};

}  // namespace nocta

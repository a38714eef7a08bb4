#pragma once
// Meshes made in code, centred on the local origin. Every shape fits the
// box `size`: a box of that size; a sphere, cylinder or capsule of diameter
// size.x and height size.y (a sphere uses size.x only); a plane of size.x ×
// size.z facing up; a quad of size.x × size.y facing -z (towards a camera
// that looks along +z at it). `segments` is the number of sides around.
#include "engine/core/Math.h"
#include "engine/render/MeshData.h"

namespace nocta {

enum class MeshKind { kBox, kSphere, kCylinder, kCapsule, kPlane, kQuad };

class MeshBuilder {
 public:
  static MeshData Build(MeshKind kind, Vec3 size, int segments);
  static MeshData Box(Vec3 size);
  // A box whose faces are grids of `divisions` cells along x, y and z, so
  // light kept per vertex can vary across a large face.
  static MeshData GridBox(Vec3 size, const int divisions[3]);
  static MeshData Sphere(float radius, int segments);
  static MeshData Cylinder(float radius, float height, int segments);
  // `height` is the whole length, caps included (at least 2 × radius).
  static MeshData Capsule(float radius, float height, int segments);
  static MeshData Plane(float width, float depth);
  static MeshData Quad(float width, float height);
  // The radius Build() would report, without building.
  static float BoundingRadius(MeshKind kind, Vec3 size);
  // Half the size of the box about the local origin that holds the mesh.
  static Vec3 HalfExtents(MeshKind kind, Vec3 size);

 private:
  explicit MeshBuilder(MeshData& out) : out_(out) {}
  // One flat face: corners in order around it (either way round); the face
  // is turned so its normal agrees with `outward`. Repeated corners (the
  // poles of a sphere) are dropped.
  void Face(std::vector<Vec3> corners, Vec3 outward);
  // A lat-long band of flat facets between two heights of a sphere of
  // `radius` centred at (0, centreY, 0); angles from the north pole.
  void SphereBand(float radius, float centreY, float fromAngle, float toAngle, int rings,
                  int segments);
  void Finish();

  MeshData& out_;
};

}  // namespace nocta

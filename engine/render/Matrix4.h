#pragma once
// 4×4 matrices for the renderer, column-major (m[column * 4 + row]) so they
// upload to shaders as they are. Camera space follows the world's
// convention (x right, y up, z forward); only Perspective() and
// Orthographic() know that clip space is OpenGL's.
#include "engine/core/Math.h"

namespace nocta {

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
};

struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4 Identity() { return {}; }
  // Translation × rotation × scale.
  static Matrix4 TRS(Vec3 position, Quat rotation, Vec3 scale);
  // World to camera space for a camera at `position` turned by `rotation`
  // (the inverse of its rigid placement).
  static Matrix4 View(Vec3 position, Quat rotation);
  // Camera space (looking along +z) to OpenGL clip space: z = near maps to
  // depth -1 and z = far to +1, w is the camera-space z.
  static Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip);
  // Pixels (origin bottom-left, y up) of a width × height target to clip
  // space, for the 2D layer and full-screen passes.
  static Matrix4 Orthographic(float left, float right, float bottom, float top);

  float& at(int row, int column) { return m[column * 4 + row]; }
  float at(int row, int column) const { return m[column * 4 + row]; }
  Matrix4 operator*(const Matrix4& b) const;
  Vec4 operator*(Vec4 v) const;
  Vec3 TransformPoint(Vec3 p) const;  // w = 1, no perspective divide
  Vec3 TransformDirection(Vec3 d) const;
  // General inverse; the identity for a singular matrix.
  Matrix4 Inverse() const;
  Matrix4 Transposed() const;
};

}  // namespace nocta

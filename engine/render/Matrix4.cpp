/*
 * Builds and combines the renderer's transforms, with vectors as columns on the right: in a * b, b
 * acts first. A vertex goes through TRS() to the world, View() to the camera and Perspective() to
 * clip space, so the full product is projection * view * model. The builders start from the
 * identity that a new matrix holds and write only the entries that differ.
 */
#include "engine/render/Matrix4.h"

#include <cmath>

namespace nocta {

// Each column is where a scaled local axis ends up after rotation, and the last column is the
// position. With no rotation, scale (2, 3, 4) and position (5, 0, 0), the point (1, 0, 0) goes to
// (7, 0, 0).
Matrix4 Matrix4::TRS(Vec3 p, Quat q, Vec3 s) {
  Vec3 r = q * Vec3{s.x, 0, 0};
  Vec3 u = q * Vec3{0, s.y, 0};
  Vec3 f = q * Vec3{0, 0, s.z};
  Matrix4 o;
  o.m[0] = r.x, o.m[1] = r.y, o.m[2] = r.z;
  o.m[4] = u.x, o.m[5] = u.y, o.m[6] = u.z;
  o.m[8] = f.x, o.m[9] = f.y, o.m[10] = f.z;
  o.m[12] = p.x, o.m[13] = p.y, o.m[14] = p.z;
  return o;
}

Matrix4 Matrix4::View(Vec3 p, Quat q) {
  // Inverse of a rotation is its transpose: the camera's axes become rows.
  Vec3 r = q * Vec3::Right(), u = q * Vec3::Up(), f = q * Vec3::Forward();
  Matrix4 o;
  // The last column is the camera position projected on each axis and negated. For an unturned
  // camera at (0, 0, -10) the third row gives the world origin a depth of 10, in front of it. The
  // rotation must be of unit length, or the transpose is not the inverse.
  o.at(0, 0) = r.x, o.at(0, 1) = r.y, o.at(0, 2) = r.z, o.at(0, 3) = -Dot(r, p);
  o.at(1, 0) = u.x, o.at(1, 1) = u.y, o.at(1, 2) = u.z, o.at(1, 3) = -Dot(u, p);
  o.at(2, 0) = f.x, o.at(2, 1) = f.y, o.at(2, 2) = f.z, o.at(2, 3) = -Dot(f, p);
  return o;
}

Matrix4 Matrix4::Perspective(float fov, float aspect, float n, float f) {
  // OpenGL's normalised device space is itself left-handed (x right, y up,
  // depth into the screen), so a camera looking along +z needs no mirror:
  // only w = +z instead of the -z of a right-handed eye space.
  float t = 1.0f / std::tan(fov * kDeg2Rad * 0.5f);
  Matrix4 o;
  o.m[0] = t / aspect;
  o.m[5] = t;
  // With n = 1 and f = 3 these two entries are 2 and -3: z = 1 gives -1 over w = 1, so depth -1,
  // and z = 3 gives 3 over w = 3, so depth 1. Equal planes would divide by zero.
  o.at(2, 2) = (f + n) / (f - n);
  o.at(2, 3) = -2.0f * f * n / (f - n);
  o.at(3, 2) = 1.0f;
  // Clears the identity's 1, which would make w equal z + 1.
  o.at(3, 3) = 0.0f;
  return o;
}

// Maps l to -1 and r to 1, likewise b and t: for 0 to 800 the scale is 0.0025 and the offset -1.
// Each pair must differ, as its difference is a divisor. Points at z = 0 keep depth 0.
Matrix4 Matrix4::Orthographic(float l, float r, float b, float t) {
  Matrix4 o;
  o.m[0] = 2.0f / (r - l);
  o.m[5] = 2.0f / (t - b);
  o.m[10] = -1.0f;
  o.m[12] = -(r + l) / (r - l);
  o.m[13] = -(t + b) / (t - b);
  return o;
}

Matrix4 Matrix4::operator*(const Matrix4& b) const {
  Matrix4 o;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(r, k) * b.at(k, c);
      o.at(r, c) = s;
    }
  return o;
}

Vec4 Matrix4::operator*(Vec4 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
          m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
          m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vec3 Matrix4::TransformPoint(Vec3 p) const {
  Vec4 v = *this * Vec4{p.x, p.y, p.z, 1};
  return {v.x, v.y, v.z};
}

// With w = 0 the translation column drops out. Scale still applies, so the result may not be of
// unit length, and a surface normal under uneven scale needs the inverse transpose instead.
Vec3 Matrix4::TransformDirection(Vec3 d) const {
  Vec4 v = *this * Vec4{d.x, d.y, d.z, 0};
  return {v.x, v.y, v.z};
}

Matrix4 Matrix4::Transposed() const {
  Matrix4 o;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) o.at(r, c) = at(c, r);
  return o;
}

// Fills inv with the transposed cofactors, then divides by the determinant. The formulas hold for
// row-major and column-major storage alike, since inverting a transpose gives the transpose of the
// inverse.
Matrix4 Matrix4::Inverse() const {
  // Cofactor expansion; fine for the handful of inverses a frame needs.
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // First row of the cofactor result times the first column of this matrix, which reuses four
  // values already computed.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // The limit is absolute, so it depends on scale: a uniform scale of 0.00001 has a determinant of
  // 1e-15 and gets the identity as well.
  if (std::fabs(det) < 1e-12f) return Identity();
  Matrix4 o;
  for (int i = 0; i < 16; ++i) o.m[i] = inv[i] / det;
  return o;
}

}  // namespace nocta

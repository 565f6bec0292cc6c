/*
 * Builds, combines and inverts the transforms. Vectors are columns, so in a product the right-hand
 * factor acts first, and TRS and Rotation depend on that order. Both inverses compute a
 * determinant and return false, before writing to out, when it is not finite or too close to zero.
 */
#include "engine/core/Math.h"

namespace engine {

Mat4 Mat4::Translation(Vec3 t) {
  Mat4 r;
  // The offset sits in the last column, which MultiplyPoint adds and MultiplyVector leaves out.
  r.At(0, 3) = t.x;
  r.At(1, 3) = t.y;
  r.At(2, 3) = t.z;
  return r;
}

Mat4 Mat4::Scale(Vec3 s) {
  Mat4 r;
  r.At(0, 0) = s.x;
  r.At(1, 1) = s.y;
  r.At(2, 2) = s.z;
  return r;
}

Mat4 Mat4::Rotation(Vec3 e) {
  const float x = e.x * kDegToRad, y = e.y * kDegToRad, z = e.z * kDegToRad;
  Mat4 rx, ry, rz;
  rx.At(1, 1) = std::cos(x), rx.At(1, 2) = -std::sin(x);
  rx.At(2, 1) = std::sin(x), rx.At(2, 2) = std::cos(x);
  ry.At(0, 0) = std::cos(y), ry.At(0, 2) = std::sin(y);
  ry.At(2, 0) = -std::sin(y), ry.At(2, 2) = std::cos(y);
  rz.At(0, 0) = std::cos(z), rz.At(0, 1) = -std::sin(z);
  rz.At(1, 0) = std::sin(z), rz.At(1, 1) = std::cos(z);
  // With e = (90, 0, 90), the point (1, 0, 0) turns about z to (0, 1, 0), then about x to (0, 0,
  // 1). With rx and rz swapped it would stop at (0, 1, 0).
  return ry * rx * rz;
}

// Scale acts first and translation last: with t.x = 10, no rotation and a scale of 2, x = 1 lands
// at 12. The reverse order would give 22.
Mat4 Mat4::TRS(Vec3 t, Vec3 e, Vec3 s) { return Translation(t) * Rotation(e) * Scale(s); }

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += At(row, k) * o.At(k, col);
      r.At(row, col) = sum;
    }
  return r;
}

// Takes w as 1 and ignores the bottom row, so there is no perspective divide. The matrices built
// here keep that row at 0, 0, 0, 1.
Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
          At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
          At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
          At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

bool Mat4::Inverse(Mat4& out) const {
  // Cofactor expansion (after the well-known MESA gluInvertMatrix layout).
  const float* a = m;
  // A separate buffer, so out is written only after the determinant has passed its check.
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] -
           a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] +
           a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] -
           a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] +
            a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
            a[8] * a[2] * a[5];
  // inv holds the cofactors already transposed, so those belonging to a[0] to a[3] lie four apart.
  const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // A uniform scale of 0.001 gives a determinant of 1e-9 and passes; 0.00001 gives 1e-15 and is
  // refused.
  if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
  for (int i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
  return true;
}

bool Affine2::Inverse(Affine2& out) const {
  const float det = Determinant();
  // NaN needs the isfinite test, because comparing it with the limit is false.
  if (!std::isfinite(det) || std::fabs(det) < 1e-9f) return false;
  const float inv = 1.0f / det;
  out.a = d * inv;
  out.b = -b * inv;
  out.c = -c * inv;
  out.d = a * inv;
  // Uses the inverted a to d, so these must be set first. With a scale of 2 and tx = 10, out.a is
  // 0.5 and out.tx is -5, which takes 12 back to 1.
  out.tx = -(out.a * tx + out.c * ty);
  out.ty = -(out.b * tx + out.d * ty);
  return true;
}

}  // namespace engine

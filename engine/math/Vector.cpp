/*
 * Rotation and transform maths: quaternions built from angles, blended, measured and turned back
 * into angles, and 4x4 matrices that combine translation, rotation and scale. Angles are degrees
 * at the interface and radians inside the trigonometric calls. The rotation formulas expect unit
 * quaternions and do not normalise their input. Matrices act on column vectors, so the right-hand
 * factor of a product applies first.
 */
#include "engine/math/Vector.h"

#include <algorithm>
#include <numbers>

namespace eng {

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.f;

float Wrap360(float a) {
    // fmod keeps the sign of its input, so -30 stays -30 here and the next line lifts it to 330.
    a = std::fmod(a, 360.f);
    if (a < 0) a += 360.f;
    // Values within float noise of a full turn read as 0.
    if (a >= 359.9999f) a = 0;
    return a;
}
}  // namespace

// Builds one quaternion per axis from half angles. The product order must match the extraction in
// EulerAngles, which reads it as z applied first, then x, then y.
Quaternion Quaternion::Euler(Vector3 e) {
    float cx = std::cos(e.x * kDeg / 2), sx = std::sin(e.x * kDeg / 2);
    float cy = std::cos(e.y * kDeg / 2), sy = std::sin(e.y * kDeg / 2);
    float cz = std::cos(e.z * kDeg / 2), sz = std::sin(e.z * kDeg / 2);
    Quaternion qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    float len = axis.Magnitude();
    // A zero axis has no direction and would divide by zero below. Any other length is normalised,
    // so the result is a unit quaternion.
    if (len == 0) return Identity();
    axis = axis / len;
    float s = std::sin(degrees * kDeg / 2);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(degrees * kDeg / 2)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negation are the same rotation; flipping b makes the blend take the
    // shorter arc.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Nearly equal inputs, less than about 3.6 degrees of rotation apart, would divide by a sine
    // close to 0. A straight blend is accurate enough there, but it cuts inside the unit sphere
    // and so must be renormalised.
    if (dot > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
        return {r.x / n, r.y / n, r.z / n, r.w / n};
    }
    float theta = std::acos(dot);
    float s = std::sin(theta);
    // The weights are 1 and 0 at t = 0, 0 and 1 at t = 1, and turn at constant speed between.
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as the same rotation. The cap at 1 matters because
    // rounding can push the dot product slightly over, where acos gives NaN. The dot is the cosine
    // of half the angle, hence the doubling.
    float dot = std::min(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.f);
    return 2.f * std::acos(dot) / kDeg;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): rotation order y * x * z.
    float sinx = 2 * (w * x - y * z);
    float ex, ey, ez;
    // Close to straight up or down, the y and z turns share an axis and only their combination can
    // be recovered. All of it goes to y: Euler(90, 50, 20) reads back as (90, 30, 0). The
    // threshold also keeps asin within its domain.
    if (std::fabs(sinx) >= 0.99999f) {
        ex = std::copysign(90.f, sinx);
        ey = std::atan2(2 * (w * y - x * z), 1 - 2 * (y * y + z * z)) / kDeg;
        ez = 0;
    } else {
        ex = std::asin(sinx) / kDeg;
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)) / kDeg;
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) / kDeg;
    }
    // Negative angles come back as their positive equivalents, so an x of -90 reads as 270.
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    // Equals q * v * inverse(q) for a unit q, using two cross products. A 90 degree turn about z
    // takes (1, 0, 0) to t = (0, 1.414, 0); t * w adds (0, 1, 0) and the last cross product (-1,
    // 0, 0), leaving (0, 1, 0).
    Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * w + Vector3::Cross(u, t);
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // The first three columns are the rotated axes, each multiplied by its own scale, so a point
    // is scaled first, then rotated, then moved by the fourth column.
    r.At(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r.At(1, 0) = (2 * (xy + wz)) * s.x;
    r.At(2, 0) = (2 * (xz - wy)) * s.x;
    r.At(0, 1) = (2 * (xy - wz)) * s.y;
    r.At(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r.At(2, 1) = (2 * (yz + wx)) * s.y;
    r.At(0, 2) = (2 * (xz + wy)) * s.z;
    r.At(1, 2) = (2 * (yz - wx)) * s.z;
    r.At(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    r.At(3, 0) = r.At(3, 1) = r.At(3, 2) = 0;
    r.At(3, 3) = 1;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(i, k) * o.At(k, j);
            r.At(i, j) = s;
        }
    return r;
}

// Treats p as having a fourth coordinate of 1 and ignores the bottom row. There is no perspective
// divide, so the result is complete only for affine matrices such as those from TRS.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// Leaves out the fourth column, so directions and offsets are rotated and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    // General 4x4 inverse by cofactors.
    const float* a = m;
    // Receives the transposed cofactors, still undivided. Row or column storage makes no
    // difference to the formulas, because the inverse of a transpose is the transpose of the
    // inverse.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands the determinant from cofactors already computed, so those four entries must be
    // filled first.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // A matrix without an inverse, such as a TRS with one scale of 0, yields a default-constructed
    // matrix and no error. The test is for exact zero; a tiny determinant still divides and gives
    // very large entries.
    if (det == 0) return r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

}  // namespace eng

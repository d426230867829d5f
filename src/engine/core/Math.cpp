/*
 * Does the longer rotation and matrix arithmetic. Rotations are unit quaternions: AngleAxis builds
 * one, Euler chains three, and a product applies its right operand first, as the matrix product
 * does. TRS turns a position, rotation and scale into a matrix, which MultiplyPoint and
 * MultiplyVector apply and Inverse undoes.
 */
#include "engine/core/Math.h"

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    float len = axis.Length();
    // A zero axis has no direction to normalise, so it yields no rotation.
    if (len <= 0) return Identity();
    axis = axis / len;
    // A quaternion stores half the angle: 90 degrees about z gives h = 45 degrees and about (0, 0,
    // 0.707, 0.707).
    float h = degrees * Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {axis.X * s, axis.Y * s, axis.Z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // Applied in the order z, x, y: q = qy * qx * qz.
    return AngleAxis(ey, {0, 1, 0}) * AngleAxis(ex, {1, 0, 0}) * AngleAxis(ez, {0, 0, 1});
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {W * o.X + X * o.W + Y * o.Z - Z * o.Y, W * o.Y - X * o.Z + Y * o.W + Z * o.X,
            W * o.Z + X * o.Y - Y * o.X + Z * o.W, W * o.W - X * o.X - Y * o.Y - Z * o.Z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(u x v) + 2u x (u x v)
    Vector3 u{X, Y, Z};
    auto cross = [](Vector3 a, Vector3 b) {
        return Vector3{a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
    };
    // With t = 2(u x v) the formula becomes v + Wt + u x t. It needs a unit quaternion; nothing is
    // normalised here.
    Vector3 t = cross(u, v) * 2.0f;
    return v + t * W + cross(u, t);
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): rotation matrix elements of qy*qx*qz.
    float sinx = 2 * (W * X - Y * Z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinx = std::clamp(sinx, -1.0f, 1.0f);
    float ex = std::asin(sinx);
    float ey, ez;
    if (std::fabs(sinx) < 0.9999f) {
        ey = std::atan2(2 * (X * Z + W * Y), 1 - 2 * (X * X + Y * Y));
        ez = std::atan2(2 * (X * Y + W * Z), 1 - 2 * (X * X + Z * Z));
    } else {
        // Within about 0.8 degrees of x = 90 or -90, y and z turn about nearly the same axis and
        // can't be told apart. The whole turn goes to y: Euler(90, 30, 10) reads back as about
        // (90, 20, 0).
        ey = std::atan2(-2 * (X * Z - W * Y), 1 - 2 * (Y * Y + Z * Z));
        ez = 0;
    }
    auto wrap = [](float d) {
        d = std::fmod(d, 360.0f);
        // fmod keeps the sign, so a negative angle gets a full turn added: -30 becomes 330.
        return d < 0 ? d + 360.0f : d;
    };
    return {wrap(ex * Rad2Deg), wrap(ey * Rad2Deg), wrap(ez * Rad2Deg)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = a.X * b.X + a.Y * b.Y + a.Z * b.Z + a.W * b.W;
    // q and -q are the same rotation; flipping b on a negative dot product takes the shorter way
    // round.
    if (d < 0) {
        b = {-b.X, -b.Y, -b.Z, -b.W};
        d = -d;
    }
    float wa, wb;
    // For nearly equal rotations sin(th) nears zero and can't be divided by, so linear weights are
    // used and the normalising below restores the length.
    if (d > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        float th = std::acos(d), s = std::sin(th);
        // With d = 0.5 the angle is 60 degrees, and t = 0.5 weighs both ends by sin 30 / sin 60,
        // about 0.577.
        wa = std::sin((1 - t) * th) / s;
        wb = std::sin(t * th) / s;
    }
    Quaternion r{a.X * wa + b.X * wb, a.Y * wa + b.Y * wb, a.Z * wa + b.Z * wb, a.W * wa + b.W * wb};
    float n = std::sqrt(r.X * r.X + r.Y * r.Y + r.Z * r.Z + r.W * r.W);
    return {r.X / n, r.Y / n, r.Z / n, r.W / n};
}

// Scales first, then rotates, then moves: columns 0 to 2 are the rotated axes times their scale,
// column 3 the position. The bottom row keeps 0, 0, 0, 1 from the default identity. q must have
// unit length.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    float xx = q.X * q.X, yy = q.Y * q.Y, zz = q.Z * q.Z;
    float xy = q.X * q.Y, xz = q.X * q.Z, yz = q.Y * q.Z;
    float wx = q.W * q.X, wy = q.W * q.Y, wz = q.W * q.Z;
    r.M[0][0] = (1 - 2 * (yy + zz)) * s.X;
    r.M[0][1] = (2 * (xy + wz)) * s.X;
    r.M[0][2] = (2 * (xz - wy)) * s.X;
    r.M[1][0] = (2 * (xy - wz)) * s.Y;
    r.M[1][1] = (1 - 2 * (xx + zz)) * s.Y;
    r.M[1][2] = (2 * (yz + wx)) * s.Y;
    r.M[2][0] = (2 * (xz + wy)) * s.Z;
    r.M[2][1] = (2 * (yz - wx)) * s.Z;
    r.M[2][2] = (1 - 2 * (xx + yy)) * s.Z;
    r.M[3][0] = t.X;
    r.M[3][1] = t.Y;
    r.M[3][2] = t.Z;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += M[k][row] * o.M[c][k];
            r.M[c][row] = s;
        }
    return r;
}

// Takes the bottom row as 0, 0, 0, 1 and does no divide by w, so it suits TRS matrices and their
// products but not a perspective projection.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {M[0][0] * p.X + M[1][0] * p.Y + M[2][0] * p.Z + M[3][0],
            M[0][1] * p.X + M[1][1] * p.Y + M[2][1] * p.Z + M[3][1],
            M[0][2] * p.X + M[1][2] * p.Y + M[2][2] * p.Z + M[3][2]};
}

// Leaves out column 3, so a direction turns and scales but doesn't move.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {M[0][0] * v.X + M[1][0] * v.Y + M[2][0] * v.Z, M[0][1] * v.X + M[1][1] * v.Y + M[2][1] * v.Z,
            M[0][2] * v.X + M[1][2] * v.Y + M[2][2] * v.Z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    // General 4x4 inverse by cofactors (flattened column-major).
    const float* a = &M[0][0];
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
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // A matrix that can't be inverted, such as one with a zero scale, gives the identity and no
    // error. The limit is absolute: a uniform scale of 0.00005 has a determinant of about 1.25e-13
    // and counts as singular too.
    if (std::fabs(det) < 1e-12f) return r;
    float* o = &r.M[0][0];
    for (int i = 0; i < 16; ++i) o[i] = inv[i] / det;
    return r;
}

}  // namespace engine

/*
 * Holds the arithmetic for positions, colours and rotations as plain values with public members.
 * Short operations are inline, the longer quaternion and matrix ones are only declared. A default
 * value is neutral for its type: zero vectors, opaque white, the identity rotation and matrix, an
 * empty rectangle. Where == exists it compares floats exactly, so computed numbers are better
 * compared with Mathf::Approximately.
 */
#pragma once
// Small value types shared by the whole engine and game: vectors, colours, rotations, matrices, rectangles.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float Pi = 3.14159265358979f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

struct Vector2 {
    float X = 0, Y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : X(x_), Y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {X + o.X, Y + o.Y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {X - o.X, Y - o.Y}; }
    constexpr Vector2 operator*(float s) const { return {X * s, Y * s}; }
    // Zero isn't checked for and gives infinities or NaN, so a caller that normalises must test
    // the length first, as AngleAxis does.
    constexpr Vector2 operator/(float s) const { return {X / s, Y / s}; }
    constexpr Vector2 operator-() const { return {-X, -Y}; }
    constexpr bool operator==(const Vector2&) const = default;
    Vector2& operator+=(Vector2 o) {
        X += o.X;
        Y += o.Y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        X -= o.X;
        Y -= o.Y;
        return *this;
    }
    float Length() const { return std::sqrt(X * X + Y * Y); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.X * b.X, a.Y * b.Y}; }
    // t isn't clamped, unlike in Mathf::Lerp: 1.5 goes half the distance past b.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float X = 0, Y = 0, Z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : X(x_), Y(y_), Z(z_) {}
    // Implicit, so a Vector2 can be passed where a Vector3 is expected, at Z = 0. The way back is
    // explicit because it drops Z.
    constexpr Vector3(Vector2 v) : X(v.X), Y(v.Y), Z(0) {}
    constexpr explicit operator Vector2() const { return {X, Y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {X + o.X, Y + o.Y, Z + o.Z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {X - o.X, Y - o.Y, Z - o.Z}; }
    constexpr Vector3 operator*(float s) const { return {X * s, Y * s, Z * s}; }
    constexpr Vector3 operator/(float s) const { return {X / s, Y / s, Z / s}; }
    constexpr Vector3 operator-() const { return {-X, -Y, -Z}; }
    constexpr bool operator==(const Vector3&) const = default;
    Vector3& operator+=(Vector3 o) {
        X += o.X;
        Y += o.Y;
        Z += o.Z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        X -= o.X;
        Y -= o.Y;
        Z -= o.Z;
        return *this;
    }
    float Length() const { return std::sqrt(X * X + Y * Y + Z * Z); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.X * b.X, a.Y * b.Y, a.Z * b.Z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

// RGBA in 0..1.
struct Color {
    float R = 1, G = 1, B = 1, A = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : R(r_), G(g_), B(b_), A(a_) {}
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        // 255 maps to 1 and 128 to about 0.502; values outside 0..255 aren't clamped.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    constexpr Color operator*(Color o) const { return {R * o.R, G * o.G, B * o.B, A * o.A}; }
    constexpr bool operator==(const Color&) const = default;
    static Color Lerp(Color x, Color y, float t) {
        return {x.R + (y.R - x.R) * t, x.G + (y.G - x.G) * t, x.B + (y.B - x.B) * t, x.A + (y.A - x.A) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // This is transparent black, so a Lerp from Clear to White passes through half-transparent
    // grey.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Quaternion {
    // X, Y and Z hold the axis times the sine of half the angle, W the cosine, so W = 1 alone is
    // no rotation.
    float X = 0, Y = 0, Z = 0, W = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : X(x_), Y(y_), Z(z_), W(w_) {}
    static constexpr Quaternion Identity() { return {}; }
    // Rotation by Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
    static Quaternion Euler(float ex, float ey, float ez);
    static Quaternion Euler(Vector3 e) { return Euler(e.X, e.Y, e.Z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    Vector3 EulerAngles() const;
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
    // The conjugate, which equals the inverse at unit length only; otherwise it is off by the
    // squared length.
    Quaternion Inverse() const { return {-X, -Y, -Z, W}; }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // q and -q turn a vector alike, yet compare unequal here.
    bool operator==(const Quaternion&) const = default;
};

// Column-major 4x4 matrix; m[col][row].
struct Matrix4x4 {
    // Starts as the identity, so code that fills in a part, such as TRS, can leave the rest. M[3]
    // is the translation column.
    float M[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 Inverse() const;
    Vector3 GetPosition() const { return {M[3][0], M[3][1], M[3][2]}; }
};

// Stored as a corner and a size, with the far edges worked out on demand. A negative Width isn't
// corrected and puts XMax below XMin.
struct Rect {
    float X = 0, Y = 0, Width = 0, Height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : X(x_), Y(y_), Width(w_), Height(h_) {}
    constexpr float XMin() const { return X; }
    constexpr float YMin() const { return Y; }
    constexpr float XMax() const { return X + Width; }
    constexpr float YMax() const { return Y + Height; }
    constexpr Vector2 Center() const { return {X + Width / 2, Y + Height / 2}; }
    constexpr Vector2 Size() const { return {Width, Height}; }
    constexpr bool Contains(Vector2 p) const {
        // Both ends count, so a point on a shared edge is in both rectangles: x = 10 lies in 0..10
        // and in 10..20.
        return p.X >= X && p.X <= X + Width && p.Y >= Y && p.Y <= Y + Height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    // Clamping stops the result at the ends: t = 1.5 gives the same as t = 1.
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline bool Approximately(float a, float b) {
    // The tolerance is absolute. From about 128 upwards neighbouring floats lie further apart than
    // 1e-5, so there only equal values pass.
    return std::fabs(a - b) < 1e-5f;
}
}  // namespace Mathf

}  // namespace engine

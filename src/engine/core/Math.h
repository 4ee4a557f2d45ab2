#pragma once

#include <cmath>
#include <glm/common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Space is left-handed: x right, y up, z forward. Lengths are metres and angles degrees.
// Vectors start as zero, matrices and rotations as the identity.
namespace dustline {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};

constexpr float Radians(float degrees) { return degrees * (kPi / 180); }
constexpr float Degrees(float radians) { return radians * (180 / kPi); }
constexpr float Clamp(float value, float low, float high) { return value < low ? low : value > high ? high : value; }
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }

template <class T>
T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
template <class T>
T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two ends, clamped to 0..1.
float InverseLerp(float from, float to, float value);
/// Eases from `from` to `to` as `value` runs from 0 to 1, slow at both ends.
float SmoothStep(float from, float to, float value);
float MoveTowards(float value, float target, float maxStep);
Vec3 MoveTowards(Vec3 value, Vec3 target, float maxStep);
/// Wraps into [0, length).
float Repeat(float value, float length);
/// A triangle wave between 0 and `length`.
float PingPong(float value, float length = 1);
/// The shortest turn from one angle to the other, in (-180, 180].
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
bool Approximately(float a, float b);
bool IsFinite(Vec3 value);

/// Zero for a vector too short to have a direction.
Vec3 Normalized(Vec3 value);
/// Unsigned, 0 to 180.
float AngleBetween(Vec3 a, Vec3 b);
float AngleBetween(Vec2 a, Vec2 b);

/// Euler angles apply z, then x, then y.
Quat FromEuler(Vec3 degrees);
/// Each angle in [0, 360).
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat Slerp(Quat from, Quat to, float t);
Quat Inverse(Quat rotation);
Quat Normalized(Quat rotation);

Mat4 ComposeMatrix(Vec3 position, Quat rotation = {}, Vec3 scale = Vec3(1));
Mat4 Inverse(const Mat4& matrix);
inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) { return Vec3(matrix * Vec4(point, 1)); }
inline Vec3 TransformVector(const Mat4& matrix, Vec3 vector) { return Vec3(matrix * Vec4(vector, 0)); }
/// True when the matrix turns a shape into its mirror image, which reverses its triangles' winding.
bool IsMirrored(const Mat4& matrix);

/// Smooth noise between about 0 and 1.
float PerlinNoise(float x, float y);
float PerlinNoise(Vec3 point);

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length

    Vec3 At(float distance) const { return origin + direction * distance; }
};

struct Rect {
    Vec2 min;
    Vec2 max;

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

/// An axis-aligned box; empty until it has taken a point.
struct Bounds {
    Vec3 min{INFINITY};
    Vec3 max{-INFINITY};

    bool Empty() const { return min.x > max.x; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    void Add(Vec3 point);
    void Add(const Bounds& other);
    /// Touching counts.
    bool Overlaps(const Bounds& other) const;
    Bounds Transformed(const Mat4& matrix) const;
};

}  // namespace dustline

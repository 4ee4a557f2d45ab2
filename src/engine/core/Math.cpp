/*
 * Scalar, angle, rotation, matrix and box helpers over glm, free of shared state apart from
 * constants. Degenerate input mostly gets a defined answer in place of a division by zero: short
 * vectors normalise to zero, and the rotation builders turn that zero into the identity. The angle
 * functions rest on Repeat, and the box transform on Bounds::Add.
 */
#include "engine/core/Math.h"

#include <stb_perlin.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

namespace dustline {
namespace {

constexpr float kShortest = 1e-5f;  // m: shorter vectors have no direction

float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input, so -450 gives -90, and the next line lifts that to 270.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360;
    // Rounding can leave a hair below a whole turn, which reads better as none.
    return wrapped >= 360 - 1e-4f ? 0 : wrapped;
}

}  // namespace

// The ends may run downwards: from 10 to 0, the value 2 gives -8 / -10 = 0.8. Equal ends would
// divide by zero, so they give 0.
float InverseLerp(float from, float to, float value) { return from == to ? 0 : Clamp01((value - from) / (to - from)); }

float SmoothStep(float from, float to, float value) {
    float t = Clamp01(value);
    t = t * t * (3 - 2 * t);
    return from + (to - from) * t;
}

float MoveTowards(float value, float target, float maxStep) {
    if (std::abs(target - value) <= maxStep) return target;
    return value + (target > value ? maxStep : -maxStep);
}

Vec3 MoveTowards(Vec3 value, Vec3 target, float maxStep) {
    Vec3 toTarget = target - value;
    float distance = glm::length(toTarget);
    // The zero test matters when maxStep is negative: the first test then fails even at the
    // target, and the division below would yield NaN.
    if (distance <= maxStep || distance == 0) return target;
    return value + toTarget / distance * maxStep;
}

// Uses floor, not fmod, so negative values wrap upwards: -30 with length 360 becomes -30 + 360 =
// 330. Rounding can land exactly on the length, so the clamp stops at the float just below it.
// Expects a positive length.
float Repeat(float value, float length) {
    float wrapped = value - std::floor(value / length) * length;
    return Clamp(wrapped, 0, std::nextafter(length, 0.0f));
}

// With length 1, the value 1.25 stays 1.25 within the double period and gives 1 - 0.25 = 0.75, on
// the way down.
float PingPong(float value, float length) {
    float t = Repeat(value, length * 2);
    return length - std::abs(t - length);
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
    float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

// The result is not wrapped: from 350 to 10 with t = 1 it is 370.
float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

bool Approximately(float a, float b) {
    // The tolerance is relative for magnitudes above 1 and a fixed 1e-6 below that, so values near
    // zero can still match.
    return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

bool IsFinite(Vec3 value) { return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z); }

Vec3 Normalized(Vec3 value) {
    float length = glm::length(value);
    return length < kShortest ? Vec3(0) : value / length;
}

float AngleBetween(Vec3 a, Vec3 b) {
    float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (lengths < 1e-15f) return 0;
    // Rounding can push the cosine just past 1 for parallel vectors, and acos would then return
    // NaN.
    return Degrees(std::acos(Clamp(glm::dot(a, b) / lengths, -1, 1)));
}

float AngleBetween(Vec2 a, Vec2 b) { return AngleBetween(Vec3(a, 0), Vec3(b, 0)); }

Quat FromEuler(Vec3 degrees) {
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
    // The matrix of y · x · z, by row and column: m12 = -sin x, m02 / m22 = tan y, m10 / m11 = tan z.
    glm::mat3 m = glm::mat3_cast(Normalized(rotation));
    // glm indexes the column first, so this swaps the order to match the formulas above.
    auto at = [&](int row, int column) { return m[column][row]; };
    float sinX = Clamp(-at(1, 2), -1, 1);
    float x = std::asin(sinX), y, z;
    // Near ±90 degrees cos x approaches zero, and both arguments of each atan2 below would be
    // mostly rounding noise.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down, y and z turn about the same axis: give it all to y.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    return {WrapDegrees(Degrees(x)), WrapDegrees(Degrees(y)), WrapDegrees(Degrees(z))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    Vec3 unit = Normalized(axis);
    if (unit == Vec3(0)) return Quat();
    return glm::angleAxis(Radians(degrees), unit);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    Vec3 z = Normalized(forward);
    if (z == Vec3(0)) return Quat();
    Vec3 x = Normalized(glm::cross(up, z));
    if (x == Vec3(0)) {
        // Up lies along the view: any side will do, so take the one nearest the world's.
        x = Normalized(glm::cross(std::abs(z.y) < 0.9f ? kUp : kForward, z));
    }
    // The order of both cross products matters: up × z gives right and z × x gives up, which keeps
    // the basis a proper rotation.
    Vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

Quat Slerp(Quat from, Quat to, float t) { return glm::slerp(from, to, Clamp01(t)); }

Quat Inverse(Quat rotation) { return glm::inverse(rotation); }

Quat Normalized(Quat rotation) {
    float length = glm::length(rotation);
    return length < 1e-6f ? Quat() : rotation / length;
}

Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    // Read from the right: a point is scaled, then rotated, then moved.
    return glm::scale(glm::translate(Mat4(1), position) * glm::mat4_cast(rotation), scale);
}

Mat4 Inverse(const Mat4& matrix) { return glm::inverse(matrix); }

bool IsMirrored(const Mat4& matrix) { return glm::determinant(glm::mat3(matrix)) < 0; }

float PerlinNoise(float x, float y) { return PerlinNoise(Vec3(x, y, 0)); }

float PerlinNoise(Vec3 point) { return 0.5f + 0.5f * stb_perlin_noise3(point.x, point.y, point.z, 0, 0, 0); }

void Bounds::Add(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::Add(const Bounds& other) {
    // An empty box holds infinite corners, and adding those as points would stretch this box
    // without limit.
    if (other.Empty()) return;
    Add(other.min);
    Add(other.max);
}

bool Bounds::Overlaps(const Bounds& other) const {
    return !Empty() && !other.Empty() && min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y &&
           max.y >= other.min.y && min.z <= other.max.z && max.z >= other.min.z;
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    Bounds result;
    if (Empty()) return result;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner pick an end on each axis: 5 is binary 101, so max x, min y, max
        // z. The result encloses the turned box and may be larger than the shape inside.
        Vec3 point(corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z);
        result.Add(TransformPoint(matrix, point));
    }
    return result;
}

}  // namespace dustline

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Json.h"
#include "engine/geometry/Mesh.h"

// What the recipes build their low-poly shapes with.
namespace dustline::bake {

class Output;

/// Random numbers that are the same on every machine and every run.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : state_(seed * 0x9e3779b97f4a7c15ull + 1) {}
    /// In [0, 1).
    float Next();
    float Range(float low, float high) { return low + (high - low) * Next(); }

private:
    std::uint64_t state_;
};

/// Smooth noise in about [-1, 1], the same everywhere.
float Noise(Vec3 point);

/// One point of a cross-section and the colour of the face from it to the next point.
struct ProfilePoint {
    Vec2 at;  // x to the right, y up
    Color color;
};

/// A cross-section placed in space: its x runs along `right` and its y along `up`.
struct Frame {
    Vec3 origin;
    Vec3 right = kRight;
    Vec3 up = kUp;
    Vec3 forward = kForward;

    Vec3 Place(Vec2 at) const { return origin + right * at.x + up * at.y; }
};

/// Builds faceted meshes: every triangle has vertices of its own, so that light breaks at each edge.
class MeshBuilder {
public:
    /// The face's normal is cross(b - a, c - a).
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Color color);
    /// a, b, c, d run around the face so that cross(b - a, c - a) is its normal.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);
    /// Turned if need be to face along `outward`.
    void Facing(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, Color color);
    /// A flat polygon, possibly concave, made to face along `outward`.
    void Polygon(std::span<const Vec3> outline, Vec3 outward, Color color);

    /// An axis-aligned box placed by `matrix`.
    void Box(Vec3 center, Vec3 halfSize, Color color, const Mat4& matrix = Mat4(1));
    /// A prism with `sides` faces around the x axis, its caps at ±halfWidth.
    void Cylinder(Vec3 center, float radius, float halfWidth, int sides, Color color, Color capColor);
    /// A round bar between two points.
    void Bar(Vec3 from, Vec3 to, float radius, int sides, Color color);
    /// A side view (z forward, y up) given thickness across x from x0 to x1. Faces follow each edge's colour.
    void ExtrudeAcross(std::span<const ProfilePoint> outline, float x0, float x1, Color capColor);
    /// Joins the cross-sections, each placed by its frame; the profile closes on itself. With `caps`, its ends are
    /// shut too.
    void Sweep(std::span<const ProfilePoint> profile, std::span<const Frame> frames, bool caps);
    /// Joins rings of points that run clockwise seen from the front; ring i's edge j takes colours[j].
    void Loft(const std::vector<std::vector<Vec3>>& rings, std::span<const Color> colors);

    void Append(const MeshData& mesh, const Mat4& matrix = Mat4(1)) { mesh_.Append(mesh, matrix); }
    MeshData& Data() { return mesh_; }

    /// Varies each face's shade a little, by where it is, so that big surfaces do not look flat.
    void Mottle(float amount, float scale);
    /// Darkens each vertex by how much of the open sky around it is blocked within `distance`.
    void BakeOcclusion(float distance, float strength, int rays = 12);
    MeshData Finish() { return std::move(mesh_); }

private:
    MeshData mesh_;
};

Color ColorFrom(const Json& value, Color fallback);

/// Adds an arch over a wheel centred at (center, height) to a side view (z, y) that runs from back to front along
/// the sill at `sill`, in `segments` straight pieces.
void AddWheelArch(std::vector<ProfilePoint>& outline, float center, float height, float radius, float sill,
                  int segments, Color color);

/// The colours that a car's body and wheels are made of, read from a recipe's "colors", each with a default.
struct CarPalette {
    Color body, stripe, trim, glass, lamp, rearLamp, rollBar, tyre, rim, hub;
    explicit CarPalette(const Json& colors);
};
Vec3 Vec3From(const Json& value, Vec3 fallback);

/// Where a car's lamps sit, one of each pair on the right (+x); its mirror is on the left.
struct LampSpots {
    Vec3 front{0.6f, 0.5f, 2}, frontHalf{0.12f, 0.06f, 0.02f};
    Vec3 rear{0.7f, 0.5f, -2}, rearHalf{0.1f, 0.06f, 0.02f};
};

/// The lamps that light up, each its own mesh drawn unlit over the body's: "BrakeLights" over the rear lamps,
/// "ReverseLights" beside them, and the hazard lights "HazardLeft" and "HazardRight", amber at each side's front and
/// rear lamp. Ids are `prefix` + the name.
void AddLampMeshes(Output& out, const std::string& prefix, const LampSpots& lamps);

}  // namespace dustline::bake

/*
 * Turns simple shapes into coloured, faceted triangle meshes and bakes shading into their vertex
 * colours. The shape methods all end in Triangle, mostly by way of Facing, which settles the
 * winding; Loft goes through Quad instead and relies on the order of its rings. Outlines that may
 * be concave are first cut up in 2D by Triangulate. Mottle and BakeOcclusion change the colours of
 * whatever the mesh holds when they are called, so they belong after the shapes and before Finish,
 * which moves the mesh out.
 */
#include "bake/recipes/Modelling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "bake/Recipe.h"
#include "engine/core/Log.h"

namespace dustline::bake {

float Dice::Next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // Keeps the top 24 bits, as many as a float holds exactly, so the largest result is 1 - 1/2^24
    // and rounding can't lift it to 1.
    return float(z >> 40) / float(1 << 24);
}

float Noise(Vec3 point) { return PerlinNoise(point) * 2 - 1; }

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
    const Vec3 normal = Normalized(glm::cross(b - a, c - a));
    // Returns before anything is pushed, so the arrays stay in step; a shape may therefore add
    // fewer triangles than its corners suggest.
    if (normal == Vec3(0)) return;  // a sliver that no light can fall on
    const auto first = std::uint32_t(mesh_.positions.size());
    for (Vec3 p : {a, b, c}) {
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(normal);
        mesh_.colors.push_back(color);
    }
    for (std::uint32_t i = 0; i < 3; ++i) mesh_.indices.push_back(first + i);
}

// Split along the diagonal a-c. If the corners are not in one plane, the halves get different
// normals and a crease shows there.
void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    Triangle(a, b, c, color);
    Triangle(a, c, d, color);
}

void MeshBuilder::Facing(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, Color color) {
    // Swapping two corners flips the normal. With a = (0,0,0), b = (1,0,0), c = (0,1,0) it is +z;
    // for an outward of -z the dot product is -1, so b and c change places. A dot product of
    // exactly 0 keeps the given order.
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, c);
    Triangle(a, b, c, color);
}

namespace {

// Positive when b lies counter-clockwise from a; its size is twice the area of the triangle they
// span.
float Cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Expects a, b, c counter-clockwise. The tests are strict, so a point on an edge or at a corner
// counts as outside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = Cross2(b - a, p - a), d2 = Cross2(c - b, p - b), d3 = Cross2(a - c, p - c);
    return d1 > 0 && d2 > 0 && d3 > 0;
}

/// Ear clipping of a simple polygon; returns triangles as index triples, all counter-clockwise in 2D.
std::vector<std::array<std::size_t, 3>> Triangulate(const std::vector<Vec2>& points) {
    // Holds indices, not points, so that the triangles refer back to the caller's own outline.
    std::vector<std::size_t> left(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) left[i] = i;
    float area = 0;
    // Twice the signed area: the unit square (0,0), (1,0), (1,1), (0,1) sums to 2, and to -2 the
    // other way round. A clockwise outline is walked backwards, since the ear test below needs
    // counter-clockwise corners.
    for (std::size_t i = 0; i < points.size(); ++i) area += Cross2(points[i], points[(i + 1) % points.size()]);
    if (area < 0) std::reverse(left.begin(), left.end());

    std::vector<std::array<std::size_t, 3>> triangles;
    // Each pass cuts off one corner, so n corners give n - 2 triangles; fewer than three give
    // none.
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            // The size is added before subtracting 1 because the indices are unsigned and i = 0
            // would wrap round.
            std::size_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
            Vec2 a = points[ia], b = points[ib], c = points[ic];
            // Zero is skipped too: a corner on a straight line would make a triangle without area.
            if (Cross2(b - a, c - b) <= 0) continue;  // a reflex corner is no ear
            bool empty = true;
            for (std::size_t j : left) {
                if (j != ia && j != ib && j != ic && InTriangle(points[j], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            triangles.push_back({ia, ib, ic});
            left.erase(left.begin() + std::ptrdiff_t(i));
            clipped = true;
            // The erase has shifted the list, so the search starts afresh on the smaller polygon.
            break;
        }
        // A full round without an ear changes nothing, so another would go the same way; throwing
        // ends the loop.
        if (!clipped) throw Error("a polygon of {} corners crosses itself", points.size());
    }
    if (left.size() == 3) triangles.push_back({left[0], left[1], left[2]});
    return triangles;
}

}  // namespace

void MeshBuilder::Polygon(std::span<const Vec3> outline, Vec3 outward, Color color) {
    if (outline.size() < 3) return;
    // Flattened onto the plane across `outward`.
    const Vec3 n = Normalized(outward);
    // The cross product with kUp shrinks to nothing as n nears the vertical, so steep normals use
    // kRight instead. u, v and n are right-handed: counter-clockwise in (u, v) faces along n.
    const Vec3 u = Normalized(std::abs(n.y) < 0.9f ? glm::cross(kUp, n) : glm::cross(kRight, n));
    const Vec3 v = glm::cross(n, u);
    std::vector<Vec2> flat;
    for (Vec3 p : outline) flat.emplace_back(glm::dot(p, u), glm::dot(p, v));
    // The flat points only choose the triples. The triangles use the original corners, so an
    // outline slightly off the plane still meets its neighbours.
    for (const auto& t : Triangulate(flat)) Facing(outline[t[0]], outline[t[1]], outline[t[2]], n, color);
}

void MeshBuilder::Box(Vec3 center, Vec3 h, Color color, const Mat4& matrix) {
    auto at = [&](float x, float y, float z) { return TransformPoint(matrix, center + Vec3(x, y, z) * h); };
    const Vec3 middle = TransformPoint(matrix, center);
    const std::array<std::array<Vec3, 4>, 6> faces = {{
        {at(1, -1, -1), at(1, 1, -1), at(1, 1, 1), at(1, -1, 1)},
        {at(-1, -1, -1), at(-1, -1, 1), at(-1, 1, 1), at(-1, 1, -1)},
        {at(-1, 1, -1), at(-1, 1, 1), at(1, 1, 1), at(1, 1, -1)},
        {at(-1, -1, -1), at(1, -1, -1), at(1, -1, 1), at(-1, -1, 1)},
        {at(-1, -1, 1), at(1, -1, 1), at(1, 1, 1), at(-1, 1, 1)},
        {at(-1, -1, -1), at(-1, 1, -1), at(1, 1, -1), at(1, -1, -1)},
    }};
    for (const auto& f : faces) {
        // Measured after the matrix is applied, so faces still point outwards when the matrix
        // mirrors the box and reverses their winding.
        const Vec3 outward = (f[0] + f[1] + f[2] + f[3]) * 0.25f - middle;
        Facing(f[0], f[1], f[2], outward, color);
        Facing(f[0], f[2], f[3], outward, color);
    }
}

void MeshBuilder::Cylinder(Vec3 center, float radius, float halfWidth, int sides, Color color, Color capColor) {
    std::vector<Vec3> left, right;
    for (int i = 0; i < sides; ++i) {
        // The half step puts a flat face, not an edge, at the top: with 8 sides the first corner
        // is at 22.5 degrees and the last at 337.5, measured from +y.
        float angle = 2 * kPi * (float(i) + 0.5f) / float(sides);
        Vec3 around(0, std::cos(angle) * radius, std::sin(angle) * radius);
        left.push_back(center + around - kRight * halfWidth);
        right.push_back(center + around + kRight * halfWidth);
    }
    for (int i = 0; i < sides; ++i) {
        int j = (i + 1) % sides;
        // Taken from the centre of the left cap, so it has no part along the axis.
        Vec3 outward = (left[i] + left[j]) * 0.5f - (center - kRight * halfWidth);
        Facing(left[i], right[i], right[j], outward, color);
        Facing(left[i], right[j], left[j], outward, color);
    }
    Polygon(right, kRight, capColor);
    Polygon(left, -kRight, capColor);
}

void MeshBuilder::Bar(Vec3 from, Vec3 to, float radius, int sides, Color color) {
    // The two ends must differ, as the direction between them sets the whole cross-section.
    const Vec3 axis = Normalized(to - from);
    const Vec3 u = Normalized(std::abs(axis.y) < 0.9f ? glm::cross(kUp, axis) : glm::cross(kRight, axis));
    const Vec3 v = glm::cross(axis, u);
    std::vector<Vec3> a, b;
    for (int i = 0; i < sides; ++i) {
        float angle = 2 * kPi * float(i) / float(sides);
        // The radius reaches to the corners; the flats lie closer in, at 0.87 of it for 6 sides.
        Vec3 around = (u * std::cos(angle) + v * std::sin(angle)) * radius;
        a.push_back(from + around);
        b.push_back(to + around);
    }
    for (int i = 0; i < sides; ++i) {
        int j = (i + 1) % sides;
        Vec3 outward = (a[i] + a[j]) * 0.5f - from;
        Facing(a[i], b[i], b[j], outward, color);
        Facing(a[i], b[j], a[j], outward, color);
    }
    Polygon(a, -axis, color);
    Polygon(b, axis, color);
}

void MeshBuilder::ExtrudeAcross(std::span<const ProfilePoint> outline, float x0, float x1, Color capColor) {
    std::vector<Vec2> flat;
    for (const ProfilePoint& p : outline) flat.push_back(p.at);
    float area = 0;
    // The outline may run either way round; only the sign of this sum is used, to pick each edge's
    // outward side.
    for (std::size_t i = 0; i < flat.size(); ++i) area += Cross2(flat[i], flat[(i + 1) % flat.size()]);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        Vec2 p = flat[i], q = flat[(i + 1) % flat.size()];
        Vec2 edge = q - p;
        // Outward of a counter-clockwise outline (in z, y) is to the right of each edge.
        Vec2 out = area > 0 ? Vec2(edge.y, -edge.x) : Vec2(-edge.y, edge.x);
        Vec3 outward(0, out.y, out.x);
        Vec3 a(x0, p.y, p.x), b(x1, p.y, p.x), c(x1, q.y, q.x), d(x0, q.y, q.x);
        Facing(a, b, c, outward, outline[i].color);
        Facing(a, c, d, outward, outline[i].color);
    }
    std::vector<Vec3> near, far;
    for (Vec2 p : flat) {
        near.emplace_back(x0, p.y, p.x);
        far.emplace_back(x1, p.y, p.x);
    }
    // x0 may be greater than x1, in which case the two caps swap directions.
    Polygon(near, x0 < x1 ? -kRight : kRight, capColor);
    Polygon(far, x0 < x1 ? kRight : -kRight, capColor);
}

void MeshBuilder::Loft(const std::vector<std::vector<Vec3>>& rings, std::span<const Color> colors) {
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        const auto& near = rings[r];
        const auto& far = rings[r + 1];
        for (std::size_t i = 0; i < near.size(); ++i) {
            std::size_t j = (i + 1) % near.size();
            // Nothing turns these faces, so ring order decides: with rings advancing along +z, a
            // top edge must run towards +x to face up. Each ring needs as many points as the one
            // before it, and colors must not be empty.
            Quad(near[i], far[i], far[j], near[j], colors[i % colors.size()]);
        }
    }
}

void MeshBuilder::Sweep(std::span<const ProfilePoint> profile, std::span<const Frame> frames, bool caps) {
    std::vector<std::vector<Vec3>> rings;
    std::vector<Color> colors;
    for (const ProfilePoint& p : profile) colors.push_back(p.color);
    for (const Frame& frame : frames) {
        std::vector<Vec3>& ring = rings.emplace_back();
        for (const ProfilePoint& p : profile) ring.push_back(frame.Place(p.at));
    }
    Loft(rings, colors);
    if (caps && !rings.empty()) {
        // The caps take the colour of the last profile point, so with caps the profile must not be
        // empty.
        const Color cap = profile.back().color;
        Polygon(rings.front(), -frames.front().forward, cap);
        Polygon(rings.back(), frames.back().forward, cap);
    }
}

void MeshBuilder::Mottle(float amount, float scale) {
    for (std::size_t i = 0; i + 2 < mesh_.indices.size(); i += 3) {
        Vec3 center = (mesh_.positions[mesh_.indices[i]] + mesh_.positions[mesh_.indices[i + 1]] +
                       mesh_.positions[mesh_.indices[i + 2]]) /
                      3.0f;
        // Perlin noise has the same value at every whole-number point; the offset keeps centres
        // with round coordinates from all getting one shade. An amount of 0.06 gives factors of
        // about 0.94 to 1.06.
        float shade = 1 + amount * Noise(center * scale + Vec3(0.37f, 0.11f, 0.73f));
        for (int k = 0; k < 3; ++k) {
            // Counts on each vertex belonging to one triangle, as a shared one would be shaded
            // repeatedly, and on a colour being there for each vertex.
            Color& c = mesh_.colors[mesh_.indices[i + k]];
            c = c.Shaded(shade);
        }
    }
}

namespace {

/// Triangles sorted into cubes of a fixed size, so that a short ray meets only those near it.
class TriangleGrid {
public:
    TriangleGrid(const MeshData& mesh, float cell) : mesh_(mesh), cell_(cell) {
        for (std::uint32_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            Bounds bounds;
            for (int k = 0; k < 3; ++k) bounds.Add(mesh.positions[mesh.indices[t + k]]);
            auto lo = Cell(bounds.min), hi = Cell(bounds.max);
            // Entered in every cell that its bounding box touches, so a ray can't miss it by
            // looking only in the cells it crosses itself.
            for (int x = lo[0]; x <= hi[0]; ++x)
                for (int y = lo[1]; y <= hi[1]; ++y)
                    for (int z = lo[2]; z <= hi[2]; ++z) cells_[Key(x, y, z)].push_back(t);
        }
    }

    bool Hits(Vec3 origin, Vec3 direction, float distance) const {
        // Searches the box around the ray. When the cell is as long as the ray, that is at most
        // about two cells per axis, eight in all.
        auto lo = Cell(glm::min(origin, origin + direction * distance));
        auto hi = Cell(glm::max(origin, origin + direction * distance));
        for (int x = lo[0]; x <= hi[0]; ++x)
            for (int y = lo[1]; y <= hi[1]; ++y)
                for (int z = lo[2]; z <= hi[2]; ++z) {
                    auto found = cells_.find(Key(x, y, z));
                    if (found == cells_.end()) continue;
                    for (std::uint32_t t : found->second) {
                        if (HitsTriangle(origin, direction, distance, t)) return true;
                    }
                }
        return false;
    }

private:
    std::array<int, 3> Cell(Vec3 p) const {
        // Floor, not a plain cast, which would put -0.5 and 0.5 both in cell 0.
        return {int(std::floor(p.x / cell_)), int(std::floor(p.y / cell_)), int(std::floor(p.z / cell_))};
    }
    static std::uint64_t Key(int x, int y, int z) {
        // 21 bits per axis; the mask keeps negative cells from spilling into the others. Cells
        // 2^21 apart share a key, which only adds triangles to test, since HitsTriangle decides.
        return (std::uint64_t(std::uint32_t(x) & 0x1fffff) << 42) | (std::uint64_t(std::uint32_t(y) & 0x1fffff) << 21) |
               (std::uint64_t(std::uint32_t(z) & 0x1fffff));
    }
    bool HitsTriangle(Vec3 origin, Vec3 direction, float distance, std::uint32_t t) const {
        // Möller and Trumbore; both sides count.
        Vec3 a = mesh_.positions[mesh_.indices[t]], b = mesh_.positions[mesh_.indices[t + 1]];
        Vec3 c = mesh_.positions[mesh_.indices[t + 2]];
        Vec3 e1 = b - a, e2 = c - a;
        Vec3 p = glm::cross(direction, e2);
        float det = glm::dot(e1, p);
        // The ray runs along the triangle's plane, or the triangle is nearly without area;
        // dividing by det would blow up.
        if (std::abs(det) < 1e-9f) return false;
        float inv = 1 / det;
        Vec3 s = origin - a;
        float u = glm::dot(s, p) * inv;
        if (u < 0 || u > 1) return false;
        Vec3 q = glm::cross(s, e1);
        float v = glm::dot(direction, q) * inv;
        if (v < 0 || u + v > 1) return false;
        float hit = glm::dot(e2, q) * inv;
        // Measured in lengths of direction, so that must be a unit vector for distance to mean a
        // length.
        return hit > 0 && hit < distance;
    }

    // A reference: the mesh must outlive the grid, and its positions and indices must stay as they
    // were. Colours may change.
    const MeshData& mesh_;
    float cell_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
};

}  // namespace

// Multiplies into the existing colours, so a second call darkens again. rays must be above zero.
void MeshBuilder::BakeOcclusion(float distance, float strength, int rays) {
    if (mesh_.normals.size() != mesh_.positions.size()) mesh_.RecomputeNormals();
    if (mesh_.colors.size() != mesh_.positions.size()) mesh_.colors.resize(mesh_.positions.size(), kWhite);
    TriangleGrid grid(mesh_, distance);
    // Directions spread evenly over the half sphere about +z, turned onto each normal.
    std::vector<Vec3> spread;
    for (int i = 0; i < rays; ++i) {
        // Even steps in height cover equal areas of the sphere. With 12 rays z runs from 0.958
        // down to 0.042, so no ray lies flat in the surface.
        float z = 1 - (float(i) + 0.5f) / float(rays);
        float r = std::sqrt(1 - z * z);
        float angle = float(i) * 2.39996323f;
        spread.emplace_back(std::cos(angle) * r, std::sin(angle) * r, z);
    }
    for (std::size_t v = 0; v < mesh_.positions.size(); ++v) {
        const Vec3 n = mesh_.normals[v];
        const Vec3 u = Normalized(std::abs(n.y) < 0.9f ? glm::cross(kUp, n) : glm::cross(kRight, n));
        const Vec3 w = glm::cross(n, u);
        // Lifted off the surface by a hundredth of the distance, so that rays do not hit the faces
        // they start from.
        const Vec3 origin = mesh_.positions[v] + n * (distance * 0.01f);
        int blocked = 0;
        for (Vec3 d : spread) {
            if (grid.Hits(origin, u * d.x + w * d.y + n * d.z, distance)) ++blocked;
        }
        // With strength 0.5 and 3 of 12 rays blocked, the factor is 1 - 0.5 * 3 / 12 = 0.875.
        mesh_.colors[v] = mesh_.colors[v].Shaded(1 - strength * float(blocked) / float(rays));
    }
}

Color ColorFrom(const Json& value, Color fallback) { return value.IsNull() ? fallback : value.AsColor(); }
Vec3 Vec3From(const Json& value, Vec3 fallback) { return value.IsNull() ? fallback : value.AsVec3(); }

void AddWheelArch(std::vector<ProfilePoint>& outline, float center, float height, float radius, float sill,
                  int segments, Color color) {
    // The angle at which the circle meets the sill. The clamp keeps asin from returning NaN when
    // the sill passes wholly above or below the circle.
    const float start = std::asin(Clamp((sill - height) / radius, -1, 1));
    for (int i = 0; i <= segments; ++i) {
        // Runs from the back crossing over the top to the front one. With the sill half a radius
        // below the centre, start is -30 degrees and a goes from 210 to -30. Both ends are
        // included, so segments + 1 points are added.
        const float a = kPi - start - (kPi - 2 * start) * float(i) / float(segments);
        outline.push_back({{center + radius * std::cos(a), height + radius * std::sin(a)}, color});
    }
}

CarPalette::CarPalette(const Json& c)
    : body(ColorFrom(c["body"], Color::Hex(0xe8572a))),
      stripe(ColorFrom(c["stripe"], Color::Hex(0xf6c445))),
      trim(ColorFrom(c["trim"], Color::Hex(0x2c2c31))),
      glass(ColorFrom(c["glass"], Color::Hex(0x35597a))),
      lamp(ColorFrom(c["lamp"], Color::Hex(0xfff3bd))),
      rearLamp(ColorFrom(c["rearLamp"], Color::Hex(0xd42a3a))),
      rollBar(ColorFrom(c["rollBar"], Color::Hex(0x34343a))),
      tyre(ColorFrom(c["tyre"], Color::Hex(0x2a2a2e))),
      rim(ColorFrom(c["rim"], Color::Hex(0xdedbd2))),
      hub(ColorFrom(c["hub"], Color::Hex(0x8d8d94))) {}

void AddLampMeshes(Output& out, const std::string& prefix, const LampSpots& l) {
    const Color red = Color::Hex(0xff2418), white = Color::Hex(0xfffaf0), amber = Color::Hex(0xffa316);
    const Vec3 outward(0, 0, 0.012f);  // off the lamp's face, so that the glow covers it
    MeshBuilder brake, reverse;
    for (float side : {-1.0f, 1.0f}) {
        // Only centres are multiplied by this; the half sizes stay positive.
        const Vec3 mirror(side, 1, 1);
        brake.Box(l.rear * mirror - outward, l.rearHalf * Vec3(1.15f, 1.2f, 1), red);
        // Set inwards of the brake light: with the default spots it spans x 0.48 to 0.58, and the
        // brake light begins at 0.585.
        reverse.Box((l.rear - Vec3(l.rearHalf.x + 0.07f, 0, 0)) * mirror - outward, {0.05f, l.rearHalf.y * 0.7f, 0.02f},
                    white);
    }
    out.AddMesh(prefix + "BrakeLights", brake.Finish());
    out.AddMesh(prefix + "ReverseLights", reverse.Finish());
    for (const auto& [name, side] : {std::pair{"HazardLeft", -1.0f}, {"HazardRight", 1.0f}}) {
        const Vec3 mirror(side, 1, 1);
        MeshBuilder hazard;
        // The outer end of each lamp, a little wider than it, so that it shows from the side too.
        hazard.Box((l.front + Vec3(l.frontHalf.x * 0.7f, 0, 0)) * mirror + outward, {0.05f, l.frontHalf.y, 0.03f},
                   amber);
        // Deeper than the brake light's box by default, 0.03 against 0.02, so amber shows in front
        // where the two overlap.
        hazard.Box((l.rear + Vec3(l.rearHalf.x * 0.7f, 0, 0)) * mirror - outward, {0.05f, l.rearHalf.y, 0.03f}, amber);
        out.AddMesh(prefix + name, hazard.Finish());
    }
}

}  // namespace dustline::bake

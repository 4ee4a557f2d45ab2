// The cars after the first, each with a silhouette of its own: a buggy under a tube cage, a long expedition van, a
// plated patrol truck and a monster rig on huge tyres. Each body's origin is its car's centre of mass; each car's
// wheel is made once with its outer face towards +x, and the left wheels are its mirror image.

#include <cmath>
#include <string>

#include "bake/Recipe.h"
#include "bake/recipes/Modelling.h"
#include "engine/core/Log.h"

namespace dustline::bake {
namespace {

struct CarStyle : CarPalette {
    std::string shape;
    float bodyWidth, wheelBase, track, axleY;
    float wheelRadius, wheelWidth, treadDepth;
    int treadBlocks, spokes;
    Color cargo;

    explicit CarStyle(const Json& t) : CarPalette(t["colors"]) {
        shape = t["shape"].TextOr("");
        bodyWidth = t["bodyWidth"].FloatOr(1.8f);
        wheelBase = t["wheelBase"].FloatOr(2.7f);
        track = t["track"].FloatOr(1.7f);
        axleY = t["axleY"].FloatOr(-0.25f);
        const Json& w = t["wheel"];
        wheelRadius = w["radius"].FloatOr(0.42f);
        wheelWidth = w["width"].FloatOr(0.34f);
        treadDepth = w["treadDepth"].FloatOr(0.04f);
        treadBlocks = w["treadBlocks"].IntOr(16);
        spokes = w["spokes"].IntOr(5);
        cargo = ColorFrom(t["colors"]["cargo"], Color::Hex(0xc97b3a));
    }

    float Axle() const { return wheelBase / 2; }
    float WheelX() const { return track / 2; }
};

constexpr int kBarSides = 6;

/// Extrudes a side view (z, y) that runs from the nose over the top to the tail's foot: the sill runs forward from
/// there over an arch at each axle to `front`, where the outline closes; the body is as wide as the car.
void ArchedSide(MeshBuilder& b, std::vector<ProfilePoint> outline, const CarStyle& s, float arch, float sill,
                float front) {
    AddWheelArch(outline, -s.Axle(), s.axleY, arch, sill, 10, s.trim);
    AddWheelArch(outline, s.Axle(), s.axleY, arch, sill, 10, s.trim);
    outline.push_back({{front, sill}, s.trim});
    b.ExtrudeAcross(outline, -s.bodyWidth / 2, s.bodyWidth / 2, s.body);
}

/// A flat four-sided face, turned to face along `outward`.
void Plate(MeshBuilder& b, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 outward, Color color) {
    b.Facing(p0, p1, p2, outward, color);
    b.Facing(p0, p2, p3, outward, color);
}

/// A window on a flank at x, between two heights and two places along the car; `rake` leans its front edge back.
void SideWindow(MeshBuilder& b, float x, float low, float high, float back, float front, float rake, Color glass) {
    const std::vector<Vec3> window = {{x, low, back}, {x, high, back}, {x, high, front - rake}, {x, low, front}};
    b.Polygon(window, kRight * (x < 0 ? -1.0f : 1.0f), glass);
}

/// A curved mudguard over a wheel, in flat pieces from `from` to `to` degrees around it (0 straight ahead).
void Mudguard(MeshBuilder& b, Vec3 wheel, float radius, float halfWidth, float from, float to, Color color) {
    const int pieces = 7;
    for (int i = 0; i < pieces; ++i) {
        const float a0 = Radians(LerpUnclamped(from, to, float(i) / float(pieces)));
        const float a1 = Radians(LerpUnclamped(from, to, float(i + 1) / float(pieces)));
        const Vec3 p0 = wheel + Vec3(0, std::sin(a0), std::cos(a0)) * radius;
        const Vec3 p1 = wheel + Vec3(0, std::sin(a1), std::cos(a1)) * radius;
        const Vec3 across(halfWidth, 0, 0), outward = (p0 + p1) * 0.5f - wheel;
        Plate(b, p0 - across, p1 - across, p1 + across, p0 + across, outward, color);
        Plate(b, p0 - across, p1 - across, p1 + across, p0 + across, -outward, color.Shaded(0.7f));
    }
}

/// A coil-over spring between two points: a thin damper rod inside rings of spring.
void CoilOver(MeshBuilder& b, Vec3 from, Vec3 to, Color spring, Color rod) {
    b.Bar(from, to, 0.025f, kBarSides, rod);
    const int turns = 6;
    for (int i = 0; i < turns; ++i) {
        const float t0 = 0.15f + 0.7f * float(i) / float(turns);
        const Vec3 at = from + (to - from) * t0, next = from + (to - from) * (t0 + 0.05f);
        b.Bar(at, next, 0.06f, 8, spring);
    }
}

void Lamps(MeshBuilder& b, Vec3 at, Vec3 half, Color color) {
    for (float side : {-1.0f, 1.0f}) b.Box(at * Vec3(side, 1, 1), half, color);
}

MeshData BuildBuggy(const CarStyle& s, LampSpots& lamps) {
    MeshBuilder b;
    const float half = s.bodyWidth / 2, axle = s.Axle(), wx = s.WheelX();
    constexpr float kFront = 1.75f, kBack = -1.55f, kFloor = -0.28f, kCowl = 0.36f;

    // The tub, narrow enough that the wheels stand clear of it at the corners.
    const std::vector<ProfilePoint> tub = {
        {{kFront, kFloor + 0.04f}, s.body},
        {{kFront + 0.04f, 0.02f}, s.body},
        {{1.3f, 0.2f}, s.body},
        {{0.45f, kCowl}, s.trim},
        {{-0.55f, kCowl}, s.body},
        {{-0.75f, 0.1f}, s.body},
        {{kBack, 0.1f}, s.body},
        {{kBack - 0.04f, -0.12f}, s.trim},
        {{kBack + 0.08f, kFloor}, s.trim},
    };
    b.ExtrudeAcross(tub, -half, half, s.body);
    for (float side : {-1.0f, 1.0f}) {  // a stripe that sweeps up the flank
        const float x = side * (half + 0.004f);
        const std::vector<Vec3> band = {
            {x, -0.05f, kBack + 0.1f}, {x, 0.05f, kBack + 0.1f}, {x, 0.3f, 0.5f}, {x, 0.16f, 1.45f}, {x, 0.05f, 1.6f}};
        b.Polygon(band, kRight * side, s.stripe);
    }

    // Two bucket seats and a small visor of glass.
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * 0.27f, 0.2f, -0.2f}, {0.2f, 0.06f, 0.22f}, s.trim);
        b.Box({side * 0.27f, 0.48f, -0.42f}, {0.2f, 0.28f, 0.05f}, s.trim,
              ComposeMatrix({side * 0.27f, 0.48f, -0.42f}, AngleAxis(-12, kRight)) *
                  ComposeMatrix({-side * 0.27f, -0.48f, 0.42f}));
    }
    b.Box({0, 0.42f, 0.42f}, {half - 0.08f, 0.07f, 0.01f}, s.glass,
          ComposeMatrix({0, 0.42f, 0.42f}, AngleAxis(-30, kRight)) * ComposeMatrix({0, -0.42f, -0.42f}));

    // The tube cage: two hoops joined over the seats, braced down to the nose and the tail.
    const float cageX = half - 0.06f, top = 1.2f, hoopF = 0.3f, hoopR = -0.62f;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * cageX;
        b.Bar({x, kCowl - 0.02f, hoopF}, {x * 0.9f, top, hoopF - 0.15f}, 0.04f, kBarSides, s.rollBar);
        b.Bar({x, 0.1f, hoopR}, {x * 0.9f, top, hoopR}, 0.04f, kBarSides, s.rollBar);
        b.Bar({x * 0.9f, top, hoopF - 0.15f}, {x * 0.9f, top, hoopR}, 0.04f, kBarSides, s.rollBar);
        b.Bar({x, kCowl - 0.05f, hoopF}, {x * 0.8f, 0.14f, 1.45f}, 0.035f, kBarSides, s.rollBar);
        b.Bar({x * 0.9f, top - 0.05f, hoopR}, {x * 0.85f, 0.12f, kBack + 0.1f}, 0.035f, kBarSides, s.rollBar);
    }
    b.Bar({-cageX * 0.9f, top, hoopF - 0.15f}, {cageX * 0.9f, top, hoopF - 0.15f}, 0.04f, kBarSides, s.rollBar);
    b.Bar({-cageX * 0.9f, top, hoopR}, {cageX * 0.9f, top, hoopR}, 0.04f, kBarSides, s.rollBar);
    b.Bar({-cageX, 0.15f, hoopR}, {cageX * 0.9f, top, hoopR}, 0.03f, kBarSides, s.rollBar);  // the diagonal
    for (float x : {-0.36f, -0.12f, 0.12f, 0.36f})
        b.Box({x, top + 0.08f, hoopF - 0.14f}, {0.09f, 0.06f, 0.04f}, s.lamp);

    // The engine out in the open behind the seats, with its air box and two pipes curling up.
    b.Box({0, 0.26f, -1.1f}, {0.32f, 0.16f, 0.3f}, s.hub);
    b.Box({0, 0.46f, -1.1f}, {0.22f, 0.04f, 0.24f}, s.stripe);
    b.Cylinder({0, 0.56f, -0.95f}, 0.12f, 0.12f, 8, s.trim, s.hub);
    for (float side : {-1.0f, 1.0f}) {
        b.Bar({side * 0.22f, 0.2f, -1.3f}, {side * 0.3f, 0.25f, -1.62f}, 0.04f, kBarSides, s.hub);
        b.Bar({side * 0.3f, 0.25f, -1.62f}, {side * 0.32f, 0.55f, -1.75f}, 0.045f, kBarSides, s.hub);
    }

    // Tube bumpers, lamps, and the wheels' suspension: arms out from the tub and a spring up to the cage.
    b.Bar({-0.5f, -0.05f, kFront + 0.15f}, {0.5f, -0.05f, kFront + 0.15f}, 0.04f, kBarSides, s.rollBar);
    b.Bar({-0.5f, -0.05f, kFront + 0.15f}, {-0.45f, 0.05f, kFront - 0.05f}, 0.035f, kBarSides, s.rollBar);
    b.Bar({0.5f, -0.05f, kFront + 0.15f}, {0.45f, 0.05f, kFront - 0.05f}, 0.035f, kBarSides, s.rollBar);
    b.Bar({-0.55f, -0.05f, kBack - 0.2f}, {0.55f, -0.05f, kBack - 0.2f}, 0.04f, kBarSides, s.rollBar);
    lamps.front = {0.4f, 0.08f, kFront + 0.03f};
    lamps.frontHalf = {0.1f, 0.06f, 0.03f};
    Lamps(b, lamps.front, lamps.frontHalf, s.lamp);
    lamps.rear = {0.45f, 0.04f, kBack - 0.04f};
    lamps.rearHalf = {0.08f, 0.05f, 0.02f};
    Lamps(b, lamps.rear, lamps.rearHalf, s.rearLamp);
    for (float side : {-1.0f, 1.0f}) {
        for (float end : {1.0f, -1.0f}) {
            const Vec3 hub{side * (wx - s.wheelWidth / 2 - 0.04f), s.axleY, end * axle};
            b.Bar({side * (half - 0.02f), s.axleY + 0.02f, end * axle + 0.2f}, hub, 0.03f, kBarSides, s.trim);
            b.Bar({side * (half - 0.02f), s.axleY - 0.04f, end * axle - 0.2f}, hub, 0.03f, kBarSides, s.trim);
            CoilOver(b, hub + Vec3(0, 0.05f, 0), {side * (half - 0.05f), 0.34f, end * axle}, s.stripe, s.hub);
            Mudguard(b, {side * wx, s.axleY, end * axle}, s.wheelRadius + 0.09f, s.wheelWidth / 2 + 0.04f, 150, 30,
                     s.body);
        }
    }
    return b.Finish();
}

MeshData BuildVan(const CarStyle& s, LampSpots& lamps) {
    MeshBuilder b;
    const float half = s.bodyWidth / 2, axle = s.Axle(), arch = s.wheelRadius + 0.1f;
    constexpr float kFront = 2.55f, kBack = -2.45f, kSill = -0.2f, kBelt = 0.72f, kRoof = 1.62f;
    constexpr float kScreenFoot = 1.95f, kScreenTop = 1.25f;

    // Short bonnet, a raked windscreen, then one long roof to an upright tail.
    const std::vector<ProfilePoint> side = {
        {{kFront, kSill + 0.08f}, s.body}, {{kFront + 0.02f, 0.5f}, s.body},      {{kFront - 0.12f, 0.66f}, s.body},
        {{kScreenFoot, 0.72f}, s.glass},   {{kScreenTop, kRoof - 0.06f}, s.body}, {{kScreenTop - 0.15f, kRoof}, s.body},
        {{kBack + 0.08f, kRoof}, s.body},  {{kBack, kRoof - 0.08f}, s.body},      {{kBack, kSill + 0.06f}, s.trim},
        {{kBack + 0.08f, kSill}, s.trim},
    };
    ArchedSide(b, side, s, arch, kSill, kFront - 0.08f);

    // Three windows a side for the six seats, the driver's window, a two-tone band and a stripe.
    for (float flank : {-1.0f, 1.0f}) {
        const float x = flank * (half + 0.004f);
        SideWindow(b, x, kBelt + 0.08f, kRoof - 0.14f, 0.6f, 1.45f, 0.3f, s.glass);
        const float pane = (0.45f - (kBack + 0.35f)) / 3;
        for (int i = 0; i < 3; ++i) {
            const float back = kBack + 0.35f + pane * float(i);
            SideWindow(b, x, kBelt + 0.08f, kRoof - 0.14f, back + 0.05f, back + pane - 0.05f, 0, s.glass);
        }
        const std::vector<Vec3> band = {
            {x, 0.42f, kBack + 0.06f}, {x, 0.54f, kBack + 0.06f}, {x, 0.54f, kFront - 0.1f}, {x, 0.42f, kFront - 0.1f}};
        b.Polygon(band, kRight * flank, s.stripe);
    }
    b.Polygon(std::vector<Vec3>{{-half + 0.12f, kBelt + 0.1f, kBack - 0.004f},
                                {-half + 0.12f, kRoof - 0.16f, kBack - 0.004f},
                                {half - 0.12f, kRoof - 0.16f, kBack - 0.004f},
                                {half - 0.12f, kBelt + 0.1f, kBack - 0.004f}},
              -kForward, s.glass);

    // A roof rack with its load: a spare wheel, two cases and a can.
    const float rackY = kRoof + 0.14f, rackF = kScreenTop - 0.1f, rackB = kBack + 0.15f, rackX = half - 0.1f;
    for (float flank : {-1.0f, 1.0f}) {
        b.Bar({flank * rackX, rackY, rackB}, {flank * rackX, rackY, rackF}, 0.03f, kBarSides, s.rollBar);
        for (float z : {rackB + 0.1f, 0.0f, rackF - 0.1f})
            b.Bar({flank * rackX, kRoof, z}, {flank * rackX, rackY, z}, 0.025f, kBarSides, s.rollBar);
    }
    for (float z = rackB; z <= rackF + 0.01f; z += (rackF - rackB) / 5)
        b.Bar({-rackX, rackY, z}, {rackX, rackY, z}, 0.025f, kBarSides, s.rollBar);
    b.Box({-0.35f, rackY + 0.16f, -0.6f}, {0.4f, 0.14f, 0.55f}, s.cargo);
    b.Box({0.4f, rackY + 0.12f, -1.4f}, {0.35f, 0.1f, 0.35f}, s.cargo.Shaded(0.8f));
    b.Box({0.45f, rackY + 0.14f, 0.1f}, {0.1f, 0.14f, 0.18f}, s.rearLamp.Shaded(0.9f));
    MeshBuilder spare;
    spare.Cylinder(Vec3(0), s.wheelRadius, s.wheelWidth * 0.5f, 12, s.tyre, s.tyre.Shaded(1.2f));
    spare.Cylinder(Vec3(0), s.wheelRadius * 0.55f, s.wheelWidth * 0.52f, 8, s.rim, s.rim);
    b.Append(spare.Finish(), ComposeMatrix({0.35f, rackY + s.wheelWidth * 0.5f, 0.6f}, AngleAxis(90, kForward)));
    for (float x : {-0.5f, -0.17f, 0.17f, 0.5f}) b.Box({x, rackY + 0.05f, rackF + 0.02f}, {0.1f, 0.05f, 0.04f}, s.lamp);

    // A ladder up the tail, a snorkel up the right pillar, a bull bar and bumpers.
    for (float x : {-0.55f, -0.25f})
        b.Bar({x, 0.0f, kBack - 0.06f}, {x, rackY, kBack - 0.06f}, 0.025f, kBarSides, s.rollBar);
    for (float y = 0.15f; y < rackY; y += 0.25f)
        b.Bar({-0.55f, y, kBack - 0.06f}, {-0.25f, y, kBack - 0.06f}, 0.02f, kBarSides, s.rollBar);
    b.Bar({half + 0.05f, 0.45f, kScreenFoot - 0.1f}, {half + 0.05f, kRoof - 0.05f, kScreenTop + 0.1f}, 0.06f, 8,
          s.trim);
    b.Box({half + 0.05f, kRoof, kScreenTop + 0.1f}, {0.08f, 0.06f, 0.1f}, s.trim);
    for (float end : {1.0f, -1.0f}) {
        const float z = end > 0 ? kFront + 0.1f : kBack - 0.1f;
        b.Box({0, 0.1f, z}, {half + 0.03f, 0.11f, 0.1f}, s.trim);
    }
    for (float x : {-0.6f, 0.6f})
        b.Bar({x, 0.2f, kFront + 0.18f}, {x * 0.8f, 0.72f, kFront + 0.1f}, 0.04f, kBarSides, s.rollBar);
    b.Bar({-0.48f, 0.72f, kFront + 0.1f}, {0.48f, 0.72f, kFront + 0.1f}, 0.04f, kBarSides, s.rollBar);
    b.Box({0, 0.34f, kFront + 0.02f}, {0.36f, 0.12f, 0.02f}, s.trim);
    lamps.front = {0.68f, 0.4f, kFront + 0.015f};
    lamps.frontHalf = {0.13f, 0.08f, 0.02f};
    Lamps(b, lamps.front, lamps.frontHalf, s.lamp);
    lamps.rear = {0.78f, 0.5f, kBack - 0.01f};
    lamps.rearHalf = {0.08f, 0.16f, 0.02f};
    Lamps(b, lamps.rear, lamps.rearHalf, s.rearLamp);
    b.Box({0, -0.02f, 0}, {0.55f, 0.12f, axle + 0.3f}, s.trim);
    return b.Finish();
}

MeshData BuildArmored(const CarStyle& s, LampSpots& lamps) {
    MeshBuilder b;
    const float half = s.bodyWidth / 2, axle = s.Axle(), arch = s.wheelRadius + 0.14f;
    constexpr float kFront = 2.3f, kBack = -2.25f, kSill = -0.22f, kDeck = 0.72f, kRoof = 1.36f;
    const float cabin = half - 0.2f;

    // The lower hull: a long sloping glacis over the nose, arches cut deep for the tyres.
    const std::vector<ProfilePoint> lower = {
        {{kFront, kSill + 0.1f}, s.trim}, {{kFront + 0.12f, 0.3f}, s.body}, {{kFront - 0.6f, kDeck}, s.body},
        {{kBack + 0.1f, kDeck}, s.body},  {{kBack, kDeck - 0.1f}, s.body},  {{kBack, kSill + 0.08f}, s.trim},
        {{kBack + 0.1f, kSill}, s.trim},
    };
    ArchedSide(b, lower, s, arch, kSill, kFront - 0.1f);

    // The cabin, narrower, with bevelled plates from the hull's edge up to it, and a sloped back.
    const float cabinFront = 0.95f, cabinBack = -1.9f;
    const std::vector<ProfilePoint> upper = {
        {{cabinFront + 0.05f, kDeck - 0.01f}, s.body}, {{cabinFront - 0.45f, kRoof - 0.02f}, s.body},
        {{cabinBack + 0.35f, kRoof}, s.body},          {{cabinBack, kRoof - 0.3f}, s.body},
        {{cabinBack, kDeck - 0.01f}, s.body},
    };
    b.ExtrudeAcross(upper, -cabin, cabin, s.body);
    // A slit of armoured glass across the sloping front plate.
    {
        const Vec2 foot{cabinFront + 0.05f, kDeck - 0.01f}, top{cabinFront - 0.45f, kRoof - 0.02f};
        const Vec2 slope = top - foot;
        const Vec3 outward = Normalized(Vec3(0, -slope.x, slope.y));
        const auto at = [&](float x, float share) {
            const Vec2 p = foot + slope * share;
            return Vec3(x, p.y, p.x) + outward * 0.006f;
        };
        const float inset = cabin - 0.14f;
        const std::vector<Vec3> slit = {at(-inset, 0.5f), at(-inset, 0.82f), at(inset, 0.82f), at(inset, 0.5f)};
        b.Polygon(slit, outward, s.glass);
    }
    for (float side : {-1.0f, 1.0f}) {
        Plate(b, {side * half, kDeck, cabinFront - 0.1f}, {side * half, kDeck, cabinBack + 0.05f},
              {side * cabin, kDeck + 0.28f, cabinBack + 0.05f}, {side * cabin, kDeck + 0.28f, cabinFront - 0.3f},
              Vec3(side, 1, 0), s.body.Shaded(0.9f));
        // Slit windows along the cabin.
        const float x = side * (cabin + 0.004f);
        SideWindow(b, x, kDeck + 0.4f, kRoof - 0.12f, -0.2f, 0.55f, 0.12f, s.glass);
        SideWindow(b, x, kDeck + 0.4f, kRoof - 0.12f, -1.35f, -0.35f, 0, s.glass);
        // Rivets along the hull's seam and a plate over each arch.
        for (float z = kBack + 0.2f; z < kFront - 0.4f; z += 0.3f)
            b.Box({side * (half + 0.01f), kDeck - 0.08f, z}, Vec3(0.012f), s.trim);
        for (float end : {1.0f, -1.0f})
            b.Box({side * (half + 0.02f), s.axleY + arch + 0.02f, end * axle}, {0.05f, 0.04f, arch + 0.08f},
                  s.trim.Shaded(1.3f));
        // A side step, a stripe of the unit's colour.
        b.Box({side * (half + 0.06f), kSill + 0.08f, 0}, {0.08f, 0.03f, 0.5f}, s.trim);
        const std::vector<Vec3> band = {{side * (half + 0.004f), 0.36f, kBack + 0.1f},
                                        {side * (half + 0.004f), 0.44f, kBack + 0.1f},
                                        {side * (half + 0.004f), 0.44f, kFront - 0.4f},
                                        {side * (half + 0.004f), 0.36f, kFront - 0.4f}};
        b.Polygon(band, kRight * side, s.stripe);
    }

    // A ram at the nose, lamps set in cages, a roof hatch with a lamp bar and an aerial.
    b.Box({0, 0.02f, kFront + 0.22f}, {half - 0.1f, 0.14f, 0.08f}, s.trim);
    for (float x : {-0.7f, -0.25f, 0.25f, 0.7f})
        b.Bar({x, -0.1f, kFront + 0.25f}, {x, 0.5f, kFront}, 0.04f, kBarSides, s.rollBar);
    lamps.front = {0.6f, 0.42f, kFront - 0.05f};
    lamps.frontHalf = {0.12f, 0.06f, 0.03f};
    Lamps(b, lamps.front, lamps.frontHalf, s.lamp);
    lamps.rear = {0.75f, 0.45f, kBack - 0.01f};
    lamps.rearHalf = {0.1f, 0.06f, 0.02f};
    Lamps(b, lamps.rear, lamps.rearHalf, s.rearLamp);
    b.Box({0, 0.16f, kBack - 0.1f}, {half, 0.11f, 0.1f}, s.trim);
    MeshBuilder hatch;
    hatch.Cylinder(Vec3(0), 0.34f, 0.07f, 10, s.body.Shaded(0.85f), s.body.Shaded(1.05f));
    b.Append(hatch.Finish(), ComposeMatrix({0, kRoof + 0.06f, -0.7f}, AngleAxis(90, kForward)));
    for (float x : {-0.45f, -0.15f, 0.15f, 0.45f}) b.Box({x, kRoof + 0.05f, 0.35f}, {0.1f, 0.05f, 0.04f}, s.lamp);
    b.Bar({-cabin + 0.1f, kRoof, -1.3f}, {-cabin + 0.05f, kRoof + 1.1f, -1.5f}, 0.012f, 4, s.trim);
    // Cans and a spare wheel on the back.
    for (float x : {-0.65f, -0.4f}) b.Box({x, 0.45f, kBack - 0.1f}, {0.1f, 0.18f, 0.08f}, s.stripe.Shaded(0.7f));
    MeshBuilder spare;
    spare.Cylinder(Vec3(0), s.wheelRadius * 0.95f, s.wheelWidth * 0.45f, 12, s.tyre, s.tyre.Shaded(1.2f));
    spare.Cylinder(Vec3(0), s.wheelRadius * 0.5f, s.wheelWidth * 0.47f, 8, s.rim, s.rim);
    b.Append(spare.Finish(), ComposeMatrix({0.4f, 0.35f, kBack - 0.22f}, AngleAxis(90, kUp)));
    b.Box({0, -0.02f, 0}, {0.6f, 0.12f, axle + 0.3f}, s.trim);
    return b.Finish();
}

MeshData BuildMonster(const CarStyle& s, LampSpots& lamps) {
    MeshBuilder b;
    const float half = s.bodyWidth / 2, axle = s.Axle(), wx = s.WheelX();
    constexpr float kFront = 2.0f, kBack = -1.95f, kBottom = 0.55f, kBelt = 1.18f, kRoof = 1.78f;

    // A short pickup body carried high above the tyres.
    const std::vector<ProfilePoint> side = {
        {{kFront, kBottom + 0.05f}, s.body}, {{kFront + 0.05f, 1.0f}, s.body},   {{kFront - 0.1f, kBelt}, s.body},
        {{0.8f, kBelt + 0.04f}, s.glass},    {{0.3f, kRoof - 0.04f}, s.body},    {{0.22f, kRoof}, s.body},
        {{-0.45f, kRoof}, s.glass},          {{-0.52f, kBelt}, s.body},          {{kBack + 0.05f, kBelt}, s.body},
        {{kBack, kBelt - 0.06f}, s.body},    {{kBack, kBottom + 0.05f}, s.trim}, {{kBack + 0.05f, kBottom}, s.trim},
        {{kFront - 0.05f, kBottom}, s.trim},
    };
    b.ExtrudeAcross(side, -half, half, s.body);
    for (float flank : {-1.0f, 1.0f}) {
        const float x = flank * (half + 0.004f);
        SideWindow(b, x, kBelt + 0.06f, kRoof - 0.1f, -0.4f, 0.62f, 0.3f, s.glass);
        // Flames licking back from the nose.
        for (int i = 0; i < 4; ++i) {
            const float y = 0.7f + 0.11f * float(i), tip = 0.4f - 0.35f * float(i % 2) - 0.15f * float(i);
            const std::vector<Vec3> flame = {
                {x, y, kFront - 0.05f}, {x, y + 0.1f, kFront - 0.05f}, {x, y + 0.05f, tip}};
            b.Polygon(flame, kRight * flank, i % 2 ? s.lamp.Shaded(0.95f) : s.stripe);
        }
    }

    // The ladder frame, the two solid axles and their coil-over springs, and a tube bumper at each end.
    for (float x : {-0.55f, 0.55f})
        b.Bar({x, 0.38f, kBack + 0.1f}, {x, 0.38f, kFront - 0.1f}, 0.07f, kBarSides, s.trim);
    for (float z : {-1.5f, -0.5f, 0.5f, 1.5f}) b.Bar({-0.55f, 0.38f, z}, {0.55f, 0.38f, z}, 0.05f, kBarSides, s.trim);
    for (float end : {1.0f, -1.0f}) {
        const float z = end * axle;
        b.Bar({-wx + s.wheelWidth / 2, s.axleY, z}, {wx - s.wheelWidth / 2, s.axleY, z}, 0.09f, 8, s.hub.Shaded(0.7f));
        b.Box({0, s.axleY, z}, {0.22f, 0.18f, 0.16f}, s.hub.Shaded(0.7f));  // the differential
        for (float flank : {-1.0f, 1.0f}) {
            for (float offset : {-0.22f, 0.22f})
                CoilOver(b, {flank * (wx - s.wheelWidth / 2 - 0.1f), s.axleY + 0.05f, z + offset},
                         {flank * 0.6f, 0.95f, z + offset * 0.6f}, s.stripe, s.rim);
        }
        b.Bar({-0.9f, 0.6f, end * (kFront + 0.15f)}, {0.9f, 0.6f, end * (kFront + 0.15f)}, 0.06f, kBarSides, s.rollBar);
        for (float x : {-0.5f, 0.5f})
            b.Bar({x, 0.38f, end * (kFront - 0.1f)}, {x, 0.6f, end * (kFront + 0.15f)}, 0.05f, kBarSides, s.rollBar);
    }

    // Chrome stacks behind the cab, a roll bar in the bed, lamps on the roof and at both ends.
    for (float x : {-0.7f, 0.7f}) {
        b.Bar({x, kBelt - 0.2f, -0.62f}, {x, kRoof + 0.35f, -0.62f}, 0.07f, 8, s.rollBar);
        b.Box({x, kRoof + 0.36f, -0.62f}, {0.08f, 0.015f, 0.08f}, s.trim);
    }
    for (float x : {-0.7f, 0.7f})
        b.Bar({x, kBelt, -1.2f}, {x * 0.95f, kBelt + 0.55f, -1.2f}, 0.05f, kBarSides, s.rollBar);
    b.Bar({-0.7f, kBelt + 0.55f, -1.2f}, {0.7f, kBelt + 0.55f, -1.2f}, 0.05f, kBarSides, s.rollBar);
    for (float x : {-0.45f, -0.15f, 0.15f, 0.45f}) b.Box({x, kRoof + 0.06f, 0.12f}, {0.1f, 0.06f, 0.05f}, s.lamp);
    b.Box({0, 0.88f, kFront + 0.01f}, {0.3f, 0.1f, 0.02f}, s.trim);
    lamps.front = {0.6f, 0.9f, kFront + 0.02f};
    lamps.frontHalf = {0.14f, 0.07f, 0.02f};
    Lamps(b, lamps.front, lamps.frontHalf, s.lamp);
    lamps.rear = {0.7f, 1.0f, kBack - 0.01f};
    lamps.rearHalf = {0.1f, 0.08f, 0.02f};
    Lamps(b, lamps.rear, lamps.rearHalf, s.rearLamp);
    b.Box({0, kBelt - 0.01f, (kBack - 0.55f) / 2}, {half - 0.08f, 0.01f, (-0.55f - kBack) / 2 - 0.05f},
          s.trim.Shaded(1.6f));
    return b.Finish();
}

/// A tyre with chevrons of lugs, a rim of `spokes` spokes and a hub, its outer face towards +x.
MeshData BuildWheel(const CarStyle& s) {
    MeshBuilder b;
    const float half = s.wheelWidth / 2, r = s.wheelRadius, core = r - s.treadDepth;
    b.Cylinder(Vec3(0), core, half, s.treadBlocks * 2, s.tyre, s.tyre.Shaded(1.15f));
    // The sidewall bulges a little past the tread's edge.
    b.Cylinder(Vec3(0), core - 0.01f, half + 0.015f, s.treadBlocks * 2, s.tyre.Shaded(1.05f), s.tyre.Shaded(1.2f));
    const float blockLength = 2 * kPi * r / float(s.treadBlocks) * 0.45f;
    for (int i = 0; i < s.treadBlocks; ++i) {
        const float angle = 360.0f * float(i) / float(s.treadBlocks);
        for (float side : {-1.0f, 1.0f}) {
            // Each half of a chevron leans away from the tyre's middle.
            const Mat4 turn =
                ComposeMatrix(Vec3(0), AngleAxis(angle, kRight)) *
                ComposeMatrix({side * half * 0.48f, core + s.treadDepth * 0.5f, 0}, AngleAxis(side * 22, kUp));
            b.Box(Vec3(0), {half * 0.5f, s.treadDepth * 0.5f + 0.004f, blockLength / 2}, s.tyre.Shaded(0.85f), turn);
        }
    }
    // A dished rim: its outer ring, spokes out from the hub, and the nuts.
    const float rimR = r * 0.6f;
    b.Cylinder({-0.01f, 0, 0}, rimR, half - 0.01f, 14, s.rim.Shaded(0.8f), s.rim.Shaded(0.6f));
    b.Cylinder({0.0f, 0, 0}, rimR, 0.02f, 14, s.rim, s.rim);
    for (int i = 0; i < s.spokes; ++i) {
        const float a = 360.0f * float(i) / float(s.spokes);
        b.Box({half + 0.01f, rimR * 0.5f, 0}, {0.025f, rimR * 0.5f, rimR * 0.12f}, s.rim,
              ComposeMatrix(Vec3(0), AngleAxis(a, kRight)));
    }
    b.Cylinder({half * 0.5f, 0, 0}, rimR * 0.96f, half * 0.5f, 14, s.tyre.Shaded(0.6f), s.tyre.Shaded(0.55f));
    b.Cylinder({half * 0.5f + 0.03f, 0, 0}, r * 0.2f, half * 0.5f + 0.02f, 8, s.hub, s.hub);
    for (int i = 0; i < s.spokes; ++i) {
        const float a = 2 * kPi * (float(i) + 0.5f) / float(s.spokes);
        b.Box({half + 0.05f, std::cos(a) * r * 0.13f, std::sin(a) * r * 0.13f}, Vec3(0.014f), s.trim);
    }
    return b.Finish();
}

MeshData BuildBody(const CarStyle& s, const std::string& name, LampSpots& lamps) {
    if (s.shape == "buggy") return BuildBuggy(s, lamps);
    if (s.shape == "van") return BuildVan(s, lamps);
    if (s.shape == "armored") return BuildArmored(s, lamps);
    if (s.shape == "monster") return BuildMonster(s, lamps);
    throw Error("Assets/Recipes/Cars.json: the car {} has a shape that is not known: \"{}\"", name, s.shape);
}

void BakeCars(Output& out) {
    const Json tuning = out.ReadJson("Recipes/Cars.json");
    const float distance = tuning["occlusion"]["distance"].FloatOr(0.6f);
    const float strength = tuning["occlusion"]["strength"].FloatOr(0.5f);
    for (std::size_t i = 0; i < tuning.Size(); ++i) {
        const std::string& name = tuning.Keys()[i];
        if (name == "occlusion") continue;
        const CarStyle style(tuning.Items()[i]);
        MeshBuilder body;
        LampSpots lamps;
        body.Append(BuildBody(style, name, lamps));
        body.Mottle(0.03f, 1.5f);
        body.BakeOcclusion(distance, strength);
        out.AddMesh("Cars/" + name + "/Body", body.Finish());
        MeshBuilder wheel;
        wheel.Append(BuildWheel(style));
        wheel.BakeOcclusion(distance * 0.4f, strength * 0.8f);
        out.AddMesh("Cars/" + name + "/Wheel", wheel.Finish());
        AddLampMeshes(out, "Cars/" + name + "/", lamps);
    }
}

const Recipe kCars("cars", BakeCars);

}  // namespace
}  // namespace dustline::bake

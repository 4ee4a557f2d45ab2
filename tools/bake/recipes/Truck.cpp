// The first car: a chunky pickup with big wheel arches, a cab of tinted glass, bumpers, lamps and a roll bar over
// its bed. The body's origin is the car's centre of mass; the wheel is made once, with its outer face towards +x,
// and the left wheels are its mirror image.

#include <cmath>

#include "bake/Recipe.h"
#include "bake/recipes/Modelling.h"

namespace dustline::bake {
namespace {

struct TruckStyle : CarPalette {
    float bodyWidth, cabWidth, wheelBase, wheelRadius, wheelWidth, axleY, archClearance, treadDepth;
    int treadBlocks;
    float occlusionDistance, occlusionStrength;

    explicit TruckStyle(const Json& t) : CarPalette(t["colors"]) {
        bodyWidth = t["bodyWidth"].FloatOr(1.8f);
        cabWidth = t["cabWidth"].FloatOr(1.56f);
        wheelBase = t["wheelBase"].FloatOr(2.7f);
        wheelRadius = t["wheelRadius"].FloatOr(0.42f);
        wheelWidth = t["wheelWidth"].FloatOr(0.34f);
        axleY = t["axleY"].FloatOr(-0.27f);
        archClearance = t["archClearance"].FloatOr(0.12f);
        treadBlocks = t["treadBlocks"].IntOr(22);
        treadDepth = t["treadDepth"].FloatOr(0.035f);
        occlusionDistance = t["occlusion"]["distance"].FloatOr(0.6f);
        occlusionStrength = t["occlusion"]["strength"].FloatOr(0.5f);
    }
};

constexpr float kFront = 2.0f, kBack = -2.0f;      // m, the body's ends
constexpr float kSill = 0.16f, kBeltLine = 0.66f;  // m, the lower body's bottom and top
constexpr float kCabBack = -0.55f, kRoof = 1.22f;  // m
// The body is drawn about wheels at this height, then lowered as a whole until its arches sit round the wheels
// where they ride.
constexpr float kDrawnAxleY = 0.1f;
const LampSpots kLamps{
    {0.62f, 0.5f, kFront + 0.01f}, {0.15f, 0.07f, 0.02f}, {0.72f, 0.52f, kBack - 0.01f}, {0.12f, 0.08f, 0.02f}};

MeshData BuildBody(const TruckStyle& s) {
    MeshBuilder b;
    const float axle = s.wheelBase / 2, arch = s.wheelRadius + s.archClearance;

    // The lower body in side view, counter-clockwise: up the nose, back along the belt line, down the tail, then
    // forward along the sill with its two arches.
    std::vector<ProfilePoint> lower = {
        {{kFront, kSill + 0.06f}, s.body},     {{kFront, 0.52f}, s.body},
        {{kFront - 0.08f, kBeltLine}, s.body}, {{kCabBack, kBeltLine}, s.body},
        {{kBack + 0.05f, kBeltLine}, s.body},  {{kBack, kBeltLine - 0.06f}, s.body},
        {{kBack, kSill + 0.06f}, s.trim},      {{kBack + 0.08f, kSill}, s.trim},
    };
    AddWheelArch(lower, -axle, kDrawnAxleY, arch, kSill, 9, s.trim);
    AddWheelArch(lower, axle, kDrawnAxleY, arch, kSill, 9, s.trim);
    lower.push_back({{kFront - 0.08f, kSill}, s.trim});
    b.ExtrudeAcross(lower, -s.bodyWidth / 2, s.bodyWidth / 2, s.body);

    // A stripe along each flank.
    for (float side : {-1.0f, 1.0f}) {
        float x = side * (s.bodyWidth / 2 + 0.004f);
        std::vector<Vec3> band = {
            {x, 0.5f, kBack + 0.1f}, {x, 0.58f, kBack + 0.1f}, {x, 0.58f, kFront - 0.15f}, {x, 0.5f, kFront - 0.15f}};
        b.Polygon(band, kRight * side, s.stripe);
    }

    // The cab: a raked windscreen, a flat roof and an upright back, its glass faces in the glass colour.
    const std::vector<ProfilePoint> cab = {
        {{0.95f, kBeltLine - 0.01f}, s.glass},
        {{0.42f, kRoof - 0.04f}, s.body},
        {{0.34f, kRoof}, s.body},
        {{kCabBack + 0.06f, kRoof}, s.body},
        {{kCabBack, kRoof - 0.05f}, s.glass},
        {{kCabBack, kBeltLine - 0.01f}, s.body},
    };
    b.ExtrudeAcross(cab, -s.cabWidth / 2, s.cabWidth / 2, s.body);
    for (float side : {-1.0f, 1.0f}) {
        float x = side * (s.cabWidth / 2 + 0.004f);
        std::vector<Vec3> window = {{x, kBeltLine + 0.06f, kCabBack + 0.1f},
                                    {x, kRoof - 0.08f, kCabBack + 0.1f},
                                    {x, kRoof - 0.08f, 0.3f},
                                    {x, kBeltLine + 0.06f, 0.78f}};
        b.Polygon(window, kRight * side, s.glass);
    }

    // The bed: its floor sunk into the body, with rails along its sides.
    const float bedHalf = s.bodyWidth / 2 - 0.08f;
    const float bedMiddle = (kCabBack + kBack) / 2;
    b.Box({0, kBeltLine + 0.005f, bedMiddle - 0.02f}, {bedHalf, 0.006f, (kCabBack - kBack) / 2 - 0.1f},
          s.trim.Shaded(1.8f));
    // A spare tyre lying in the bed.
    MeshBuilder spare;
    spare.Cylinder(Vec3(0), s.wheelRadius * 0.85f, s.wheelWidth * 0.4f, 12, s.tyre, s.tyre.Shaded(1.2f));
    spare.Cylinder(Vec3(0), s.wheelRadius * 0.45f, s.wheelWidth * 0.42f, 8, s.rim, s.rim);
    b.Append(spare.Finish(), ComposeMatrix({0.15f, kBeltLine + 0.02f + s.wheelWidth * 0.4f, bedMiddle - 0.15f},
                                           AngleAxis(90, kForward)));
    for (float side : {-1.0f, 1.0f})
        b.Box({side * (bedHalf + 0.02f), kBeltLine + 0.05f, (kCabBack + kBack) / 2},
              {0.05f, 0.05f, (kCabBack - kBack) / 2 - 0.03f}, s.body);
    b.Box({0, kBeltLine + 0.05f, kBack + 0.06f}, {bedHalf, 0.05f, 0.05f}, s.body);

    // Bumpers, a skid plate, and the chassis between the wheels.
    for (float end : {1.0f, -1.0f}) {
        float z = end > 0 ? kFront + 0.08f : kBack - 0.08f;
        b.Box({0, 0.3f, z}, {s.bodyWidth / 2 + 0.04f, 0.1f, 0.1f}, s.trim);
        b.Box({0, 0.14f, z - end * 0.12f}, {0.55f, 0.04f, 0.16f}, s.trim.Shaded(1.4f));
    }
    b.Box({0, 0.06f, 0}, {0.55f, 0.1f, axle + 0.3f}, s.trim);

    // Lamps: round-ish headlights in the nose, red lamps in the tail, a lamp bar on the roll bar.
    for (float side : {-1.0f, 1.0f}) {
        b.Box(kLamps.front * Vec3(side, 1, 1), kLamps.frontHalf, s.lamp);
        b.Box({side * 0.38f, 0.5f, kFront + 0.005f}, {0.06f, 0.05f, 0.015f}, s.lamp.Shaded(0.9f));
        b.Box(kLamps.rear * Vec3(side, 1, 1), kLamps.rearHalf, s.rearLamp);
    }
    b.Box({0, 0.45f, kFront + 0.01f}, {0.2f, 0.1f, 0.015f}, s.trim);  // the grille

    // The roll bar: a hoop over the front of the bed, braced back to its corners.
    const float hoopZ = kCabBack - 0.15f, hoopX = s.cabWidth / 2 - 0.05f, hoopTop = kRoof + 0.18f;
    const int sides = 6;
    for (float side : {-1.0f, 1.0f}) {
        b.Bar({side * hoopX, kBeltLine + 0.08f, hoopZ}, {side * hoopX, hoopTop, hoopZ}, 0.045f, sides, s.rollBar);
        b.Bar({side * hoopX, hoopTop - 0.05f, hoopZ}, {side * hoopX, kBeltLine + 0.1f, kBack + 0.35f}, 0.035f, sides,
              s.rollBar);
    }
    b.Bar({-hoopX - 0.03f, hoopTop, hoopZ}, {hoopX + 0.03f, hoopTop, hoopZ}, 0.045f, sides, s.rollBar);
    for (float x : {-0.45f, -0.15f, 0.15f, 0.45f}) b.Box({x, hoopTop + 0.07f, hoopZ}, {0.1f, 0.05f, 0.04f}, s.lamp);

    b.Mottle(0.03f, 1.5f);
    b.BakeOcclusion(s.occlusionDistance, s.occlusionStrength);
    return b.Finish();
}

MeshData BuildWheel(const TruckStyle& s) {
    MeshBuilder b;
    const float half = s.wheelWidth / 2, r = s.wheelRadius, core = r - s.treadDepth;
    b.Cylinder(Vec3(0), core, half, s.treadBlocks, s.tyre, s.tyre.Shaded(1.15f));
    // Lugs staggered across the two halves of the tread.
    const float blockLength = 2 * kPi * r / float(s.treadBlocks) * 0.55f;
    for (int i = 0; i < s.treadBlocks; ++i) {
        for (int h = 0; h < 2; ++h) {
            float angle = 360.0f * (float(i) + 0.5f * float(h)) / float(s.treadBlocks);
            Mat4 turn = ComposeMatrix(Vec3(0), AngleAxis(angle, kRight));
            float x = (h == 0 ? -1 : 1) * half * 0.5f;
            b.Box({x, core + s.treadDepth * 0.5f, 0}, {half * 0.46f, s.treadDepth * 0.5f + 0.004f, blockLength / 2},
                  s.tyre.Shaded(0.9f), turn);
        }
    }
    // The rim stands a little out of the outer face, the hub and its nuts further still.
    b.Cylinder({0.02f, 0, 0}, r * 0.6f, half - 0.005f, 10, s.rim, s.rim);
    b.Cylinder({0.03f, 0, 0}, r * 0.22f, half, 8, s.hub, s.hub);
    for (int i = 0; i < 5; ++i) {
        float a = 2 * kPi * float(i) / 5;
        b.Box({half + 0.03f, std::cos(a) * r * 0.15f, std::sin(a) * r * 0.15f}, Vec3(0.012f), s.trim);
    }
    b.BakeOcclusion(s.occlusionDistance * 0.4f, s.occlusionStrength * 0.8f);
    return b.Finish();
}

void BakeTruck(Output& out) {
    const TruckStyle style(out.ReadJson("Recipes/Truck.json"));
    const float drop = style.axleY - kDrawnAxleY;
    MeshData body;
    body.Append(BuildBody(style), ComposeMatrix(Vec3(0, drop, 0), Quat()));
    out.AddMesh("Cars/Truck/Body", body);
    out.AddMesh("Cars/Truck/Wheel", BuildWheel(style));
    LampSpots lamps = kLamps;
    lamps.front.y += drop;
    lamps.rear.y += drop;
    AddLampMeshes(out, "Cars/Truck/", lamps);
}

const Recipe kTruck("truck", BakeTruck);

}  // namespace
}  // namespace dustline::bake

// The garage stage: a tiled workshop with lamps, a workbench, tyres and shelves, and the turntable in its middle.

#include <cmath>

#include "bake/Recipe.h"
#include "bake/recipes/Modelling.h"

namespace dustline::bake {
namespace {

constexpr int kRound = 28;  // sides of round things

Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// An upright drum centred on the y axis. The cap is a polygon of its own at `top`, which is how it
// gets a colour other than the side's.
void Disc(MeshBuilder& b, float radius, float bottom, float top, Color side, Color cap) {
    b.Bar({0, bottom, 0}, {0, top, 0}, radius, kRound, side);
    std::vector<Vec3> outline;
    for (int i = 0; i < kRound; ++i) {
        const float angle = 2 * kPi * float(i) / float(kRound);
        outline.push_back({std::cos(angle) * radius, top, std::sin(angle) * radius});
    }
    b.Polygon(outline, kUp, cap);
}

// `at` is the middle of the underside. A tyre is 0.3 tall, the step by which BuildRoom stacks
// them, so the two numbers must change together.
void Tyre(MeshBuilder& b, Vec3 at, Color rubber) {
    const Mat4 place = glm::translate(Mat4(1), at);
    MeshBuilder tyre;
    Disc(tyre, 0.45f, 0, 0.3f, rubber, Shade(rubber, 0.8f));
    b.Append(tyre.Finish(), place);
}

MeshData BuildRoom(const Json& t) {
    const Json& room = t["room"];
    const Json& props = t["props"];
    const float half = room["halfSize"].FloatOr(14), height = room["height"].FloatOr(6.5f);
    const float tile = room["tile"].FloatOr(2);
    const std::vector<Json>& floor = room["floor"].Items();
    const Color floorA = floor.empty() ? Color::Hex(0x8d7f72) : floor[0].AsColor();
    const Color floorB = floor.size() > 1 ? floor[1].AsColor() : floorA;
    const Color wall = ColorFrom(room["wall"], Color::Hex(0xc9a27e));
    const Color rib = ColorFrom(room["wallRib"], wall);
    const Color trim = ColorFrom(room["trim"], Color::Hex(0xf08a24));
    const Color lamp = ColorFrom(room["lamp"], kWhite);
    const Color door = ColorFrom(room["door"], Color::Hex(0x9aa3a8));

    MeshBuilder b;
    // Rounded up so that the floor reaches the far wall: with a half size of 14 and tiles of 3, 28
    // / 3 gives 10, and the last row starts at 13 and is cut to 1 wide below. The tile size must
    // be above zero.
    const int tiles = int(std::ceil(2 * half / tile));
    for (int i = 0; i < tiles; ++i) {
        for (int j = 0; j < tiles; ++j) {
            const float x0 = -half + float(i) * tile, z0 = -half + float(j) * tile;
            const float x1 = std::min(x0 + tile, half), z1 = std::min(z0 + tile, half);
            b.Facing({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, kUp, (i + j) % 2 ? floorA : floorB);
            b.Facing({x0, 0, z0}, {x1, 0, z1}, {x1, 0, z0}, kUp, (i + j) % 2 ? floorA : floorB);
        }
    }
    // Four walls, each with ribs, a band of the accent colour and a row of lamps under the roof line.
    for (int side = 0; side < 4; ++side) {
        // The room is square, so one wall modelled at +z serves for all four by quarter turns
        // about the y axis.
        const Mat4 turn = glm::rotate(Mat4(1), glm::radians(90.0f * float(side)), kUp);
        MeshBuilder w;
        // The inner face lies at `half`, where the floor stops; the extra 0.4 of width closes the
        // corners.
        w.Box({0, height / 2, half + 0.2f}, {half + 0.4f, height / 2, 0.2f}, wall);
        for (float x = -half + 1.5f; x < half - 1; x += 3)
            w.Box({x, height / 2, half - 0.05f}, {0.12f, height / 2, 0.1f}, rib);
        w.Box({0, 1.1f, half - 0.1f}, {half, 0.12f, 0.12f}, trim);
        for (float x = -half + 3.5f; x < half - 2; x += 7)
            w.Box({x, height - 0.6f, half - 0.2f}, {1.4f, 0.14f, 0.2f}, lamp);
        // Side 0 is the unturned wall, so the door is at +z. Slats 0.4 tall every 0.45 leave thin
        // gaps, and they stand proud of the ribs.
        if (side == 0) {
            // The roller door the cars come in by.
            for (float y = 0.3f; y < 4.4f; y += 0.45f) w.Box({0, y, half - 0.12f}, {3.2f, 0.2f, 0.08f}, door);
        }
        b.Append(w.Finish(), turn);
    }
    // A workbench with crates, stacked tyres and a shelf along the walls.
    const Color bench = ColorFrom(props["bench"], Color::Hex(0x8a5a3a));
    const Color tyre = ColorFrom(props["tyre"], Color::Hex(0x2e2b29));
    const Color crate = ColorFrom(props["crate"], Color::Hex(0xc58b4a));
    const Color shelf = ColorFrom(props["shelf"], Color::Hex(0x6c5a4c));
    // The bench stays at x from -10 to -4 whatever the room's size, so a half size under 10 would
    // run it into the side wall.
    b.Box({-7, 0.95f, -half + 1}, {3, 0.08f, 0.7f}, bench);
    for (float x : {-9.6f, -4.4f}) b.Box({x, 0.45f, -half + 1}, {0.1f, 0.45f, 0.6f}, bench);
    // Both crates rest on the bench's top at 1.03: 1.35 - 0.32 and 1.25 - 0.22.
    b.Box({-8.2f, 1.35f, -half + 1}, {0.45f, 0.32f, 0.35f}, crate);
    b.Box({-6.8f, 1.25f, -half + 0.9f}, {0.3f, 0.22f, 0.3f}, Shade(crate, 0.9f));
    for (int level = 0; level < 4; ++level) Tyre(b, {half - 1.6f, 0.3f * float(level), -half + 1.8f}, tyre);
    for (int level = 0; level < 3; ++level) Tyre(b, {half - 2.7f, 0.3f * float(level), -half + 1.4f}, tyre);
    for (float y : {0.8f, 1.8f, 2.8f}) b.Box({-half + 0.8f, y, 5}, {0.5f, 0.05f, 3}, shelf);
    for (float z : {2.1f, 7.9f}) b.Box({-half + 0.8f, 1.5f, z}, {0.5f, 1.5f, 0.06f}, shelf);
    for (float z : {3.0f, 4.2f, 6.4f}) b.Box({-half + 0.8f, 1.1f, z}, {0.35f, 0.25f, 0.4f}, crate);
    b.Box({-half + 0.8f, 2.1f, 5.6f}, {0.35f, 0.25f, 0.5f}, Shade(crate, 0.85f));
    // These come last because they work on what the builder already holds; a box added after them
    // would get neither.
    b.Mottle(0.05f, 0.6f);
    const Json& occlusion = t["occlusion"];
    b.BakeOcclusion(occlusion["distance"].FloatOr(2.5f), occlusion["strength"].FloatOr(0.45f));
    return b.Finish();
}

MeshData BuildTurntable(const Json& t) {
    const Json& table = t["turntable"];
    const float radius = table["radius"].FloatOr(3.2f), height = table["height"].FloatOr(0.16f);
    const Color top = ColorFrom(table["top"], Color::Hex(0x4a4440));
    const Color rim = ColorFrom(table["rim"], Color::Hex(0xf08a24));
    MeshBuilder b;
    // The wider lower disc leaves a ring 0.15 wide showing round the plate. At the defaults it
    // ends at 0.096 and the plate at 0.16.
    Disc(b, radius, 0, height * 0.6f, rim, rim);
    Disc(b, radius - 0.15f, height * 0.6f, height, top, top);
    // Spokes on the plate show that it turns.
    for (int i = 0; i < 6; ++i) {
        const float angle = kPi * float(i) / 3;
        const Vec3 way(std::cos(angle), 0, std::sin(angle));
        // The bars' axes lie in the plate's surface, so about half of each shows. They run from
        // 0.6 to `radius` - 0.4, so the radius must stay above 1.
        b.Bar(way * 0.6f + Vec3(0, height, 0), way * (radius - 0.4f) + Vec3(0, height, 0), 0.04f, 4, Shade(rim, 0.9f));
    }
    return b.Finish();
}

void BakeGarageStage(Output& out) {
    const Json tuning = out.ReadJson("Recipes/Garage.json");
    // Both meshes have their base at y 0 and their middle at the origin, so the turntable fits the
    // room without an offset.
    out.AddMesh("garage:Stage/Room", BuildRoom(tuning));
    out.AddMesh("garage:Stage/Turntable", BuildTurntable(tuning));
}

const Recipe kGarageStage("garageStage", BakeGarageStage);

}  // namespace
}  // namespace dustline::bake

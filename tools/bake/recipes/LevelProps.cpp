// What a level puts beside its road, in the desert's colours: the start and finish lines with their gateways and
// mountains, coins, checkpoints with their torches, fences, columns, props that break, and decor. Also the lists of
// decor templates and the desert environment's scene.

#include <fmt/format.h>

#include <optional>
#include <span>
#include <string>

#include "bake/Recipe.h"
#include "bake/recipes/Atmosphere.h"
#include "bake/recipes/Modelling.h"

namespace dustline::bake {
namespace {

struct Palette {
    Color sand, sandDark, rock, rockDark, rockLight, wood, woodDark, gold, goldDark, cloth, clothDark, white, black,
        green, greenDark, flame, flameCore, metal;
    std::optional<Color> cap;  // the upper layers of a heap, when set: snow

    /// The colours that `c` names; the others from `base`, or the desert's.
    explicit Palette(const Json& c, const Palette* base = nullptr) {
        if (base) {
            *this = *base;
        } else {
            sand = Color::Hex(0xd9b27c), sandDark = Color::Hex(0xb9835a), rock = Color::Hex(0xb9754a);
            rockDark = Color::Hex(0x8f5538), rockLight = Color::Hex(0xd39362), wood = Color::Hex(0x9a6a3e);
            woodDark = Color::Hex(0x6e4a2b), gold = Color::Hex(0xf2c230), goldDark = Color::Hex(0xc9891c);
            cloth = Color::Hex(0xd8442c), clothDark = Color::Hex(0xa8321f), white = Color::Hex(0xf4ead8);
            black = Color::Hex(0x2d2420), green = Color::Hex(0x7f9a4a), greenDark = Color::Hex(0x5e7736);
            flame = Color::Hex(0xff8a1f), flameCore = Color::Hex(0xffe07a), metal = Color::Hex(0x8b8f93);
        }
        const std::pair<const char*, Color*> keys[] = {
            {"sand", &sand},           {"sandDark", &sandDark}, {"rock", &rock},           {"rockDark", &rockDark},
            {"rockLight", &rockLight}, {"wood", &wood},         {"woodDark", &woodDark},   {"gold", &gold},
            {"goldDark", &goldDark},   {"cloth", &cloth},       {"clothDark", &clothDark}, {"white", &white},
            {"black", &black},         {"green", &green},       {"greenDark", &greenDark}, {"flame", &flame},
            {"flameCore", &flameCore}, {"metal", &metal}};
        for (const auto& [key, color] : keys) *color = ColorFrom(c[key], *color);
        if (c.Has("cap")) cap = c["cap"].AsColor();
    }
};

Json Vector(Vec3 v) { return Json::Array({Json(v.x), Json(v.y), Json(v.z)}); }

/// A pointed cone standing on its base.
void Cone(MeshBuilder& b, Vec3 base, float radius, float height, int sides, Color color) {
    const Vec3 apex = base + kUp * height;
    std::vector<Vec3> ring;
    for (int i = 0; i < sides; ++i) {
        const float a = 2 * kPi * float(i) / float(sides);
        ring.push_back(base + Vec3(std::cos(a), 0, std::sin(a)) * radius);
    }
    for (int i = 0; i < sides; ++i) {
        const Vec3 p = ring[i], q = ring[(i + 1) % sides];
        b.Facing(p, q, apex, (p + q) * 0.5f - base, color);
    }
    b.Polygon(ring, -kUp, color);
}

/// A heap of rock in layers that narrow upwards, each ring pushed about by noise: mountains, mesas and cliffs.
void Heap(MeshBuilder& b, Vec3 foot, Vec3 radius, float height, int layers, float seed, const Palette& p,
          float flatTop = 0.35f, MeshBuilder* tops = nullptr) {
    const int sides = 11;
    std::vector<std::vector<Vec3>> rings;
    for (int l = 0; l <= layers; ++l) {
        const float t = float(l) / float(layers);
        const float shrink = 1 - (1 - flatTop) * std::pow(t, 1.6f);
        std::vector<Vec3>& ring = rings.emplace_back();
        for (int i = 0; i < sides; ++i) {
            const float a = 2 * kPi * float(i) / float(sides);
            const float wobble = 1 + 0.22f * Noise(Vec3(std::cos(a) * 1.3f + seed, t * 2.7f, std::sin(a) * 1.3f));
            ring.push_back(foot + Vec3(std::cos(a) * radius.x * shrink * wobble, height * t,
                                       std::sin(a) * radius.z * shrink * wobble));
        }
    }
    const Color bands[] = {p.rockDark, p.rock, p.rockLight, p.rock, p.rockDark, p.rockLight};
    for (std::size_t l = 0; l + 1 < rings.size(); ++l) {
        const bool capped = p.cap && float(l + 1) / float(layers) > 0.72f;
        const Color band = capped ? *p.cap : bands[(l + std::size_t(seed)) % std::size(bands)];
        MeshBuilder& to = capped && tops ? *tops : b;
        for (int i = 0; i < sides; ++i) {
            const int j = (i + 1) % sides;
            const Vec3 centre = foot + kUp * (height * (float(l) + 0.5f) / float(layers));
            const Vec3 out = (rings[l][i] + rings[l + 1][j]) * 0.5f - centre;
            to.Facing(rings[l][i], rings[l + 1][i], rings[l + 1][j], out, band);
            to.Facing(rings[l][i], rings[l + 1][j], rings[l][j], out, band);
        }
    }
    (tops ? *tops : b).Polygon(rings.back(), kUp, p.cap.value_or(p.sandDark));
}

MeshData Finished(MeshBuilder& b, float occlusion = 1.2f) {
    b.Mottle(0.06f, 0.5f);
    b.BakeOcclusion(occlusion, 0.5f);
    return b.Finish();
}

/// A gateway over the road: two stone-footed wooden pillars and a beam with a banner. The road runs along z.
MeshData Gateway(const Palette& p, float halfSpan, bool chequered) {
    MeshBuilder b;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * halfSpan;
        b.Box(Vec3(x, 0.4f, 0), Vec3(0.75f, 0.7f, 0.75f), p.rockDark);
        b.Box(Vec3(x, 3.3f, 0), Vec3(0.4f, 2.6f, 0.4f), p.wood);
        b.Box(Vec3(x, 6.05f, 0), Vec3(0.55f, 0.18f, 0.55f), p.woodDark);
        Cone(b, Vec3(x, 6.2f, 0), 0.45f, 0.9f, 6, p.cloth);
    }
    b.Box(Vec3(0, 5.55f, 0), Vec3(halfSpan + 0.5f, 0.25f, 0.3f), p.woodDark);
    // The banner hangs below the beam.
    const int cells = chequered ? 16 : 1;
    const float width = 2 * halfSpan - 1.4f;
    for (int row = 0; row < (chequered ? 2 : 1); ++row) {
        for (int i = 0; i < cells; ++i) {
            const float x0 = -width / 2 + width * float(i) / float(cells), x1 = x0 + width / float(cells);
            const Color c = !chequered ? p.cloth : (i + row) % 2 ? p.black : p.white;
            const float y1 = 5.3f - float(row) * 0.6f, y0 = y1 - 0.6f;
            b.Box(Vec3((x0 + x1) / 2, (y0 + y1) / 2, 0), Vec3((x1 - x0) / 2, (y1 - y0) / 2, 0.06f), c);
        }
    }
    return Finished(b);
}

/// One mesh of the parts, each a sub-mesh of its own, in order.
MeshData InParts(std::span<const MeshData> parts) {
    MeshData whole;
    for (const MeshData& part : parts) {
        const auto base = static_cast<std::uint32_t>(whole.positions.size());
        whole.subMeshes.push_back(
            {static_cast<std::uint32_t>(whole.indices.size()), static_cast<std::uint32_t>(part.indices.size())});
        for (std::uint32_t index : part.indices) whole.indices.push_back(base + index);
        whole.positions.insert(whole.positions.end(), part.positions.begin(), part.positions.end());
        whole.normals.insert(whole.normals.end(), part.normals.begin(), part.normals.end());
        whole.colors.insert(whole.colors.end(), part.colors.begin(), part.colors.end());
        if (part.uvs.empty()) {
            whole.uvs.insert(whole.uvs.end(), part.positions.size(), Vec2(0));
        } else {
            whole.uvs.insert(whole.uvs.end(), part.uvs.begin(), part.uvs.end());
        }
    }
    return whole;
}

constexpr int kMountainParts = 5;

/// The mountain that a line's road runs out of: a great heap with a dark mouth where the road goes in. It comes in
/// five parts of a material each: the tunnel's mouth, its timber frame, the peaks' tops, the rock, and the road where
/// it meets the mouth; a level's theme tool puts its rock into the fourth and its road into the fifth.
MeshData Mountain(const Palette& p, float seed) {
    MeshBuilder mouth, frame, tops, rock, road;
    // From far below the road, where the ground lies, to well above it.
    Heap(rock, Vec3(0, -56, -11), Vec3(34, 0, 22), 80, 10, seed, p, 0.25f, &tops);
    Heap(rock, Vec3(-24, -56, -8), Vec3(16, 0, 13), 62, 8, seed + 3, p, 0.3f, &tops);
    Heap(rock, Vec3(25, -56, -6), Vec3(15, 0, 12), 58, 8, seed + 5, p, 0.3f, &tops);
    mouth.Box(Vec3(0, 2.8f, 1.6f), Vec3(6.2f, 3.4f, 0.2f), p.black);
    frame.Box(Vec3(-6.4f, 2.8f, 1.9f), Vec3(0.35f, 3.6f, 0.35f), p.woodDark);
    frame.Box(Vec3(6.4f, 2.8f, 1.9f), Vec3(0.35f, 3.6f, 0.35f), p.woodDark);
    frame.Box(Vec3(0, 6.5f, 1.9f), Vec3(6.9f, 0.35f, 0.4f), p.woodDark);
    // A worn strip of road between the posts, just over the line's slab, which runs on into the dark.
    road.Quad(Vec3(-6, 0.04f, 1.4f), Vec3(-6, 0.04f, 3.4f), Vec3(6, 0.04f, 3.4f), Vec3(6, 0.04f, 1.4f), p.sand);
    const MeshData parts[kMountainParts] = {mouth.Finish(), frame.Finish(), tops.Finish(), rock.Finish(),
                                            road.Finish()};
    MeshBuilder b;
    b.Data() = InParts(parts);
    return Finished(b, 2.5f);
}

/// The falls on the finish mountain, beside the tunnel in its local frame: a pool of rocks at the foot, its water,
/// and a sheet of falling water leaning back with the rock face, in that order of sub-meshes, the last with its picture
/// repeated four times from top to bottom so that it can be scrolled.
MeshData Falls(const Palette& p) {
    const Vec3 top(10, 14, -4.2f), foot(10, 0.2f, 0.9f);
    const float halfWidth = 1.8f;
    MeshBuilder rocks;
    for (int i = 0; i < 9; ++i) {
        const float a = kPi * float(i) / 8;  // the pool's front half; the rock face closes it behind
        const Vec3 at = foot + Vec3(std::cos(a) * 2.6f, 0.25f, std::sin(a) * 1.8f);
        rocks.Box(at, Vec3(0.55f, 0.35f + 0.15f * float(i % 3), 0.45f), i % 2 ? p.rockDark : p.rock);
    }
    MeshData parts[3] = {Finished(rocks), {}, {}};
    MeshBuilder pool;
    std::vector<Vec3> surface;
    for (int i = 0; i <= 8; ++i) {
        const float a = kPi * float(i) / 8;
        surface.push_back(foot + Vec3(std::cos(a) * 2.4f, 0.3f, std::sin(a) * 1.6f));
    }
    pool.Polygon(surface, kUp, kWhite);
    parts[1] = pool.Finish();
    MeshData& sheet = parts[2];
    const Vec3 across(halfWidth, 0, 0);
    sheet.positions = {foot - across, foot + across, top + across, top - across};
    const Vec3 facing = glm::normalize(glm::cross(top - foot, across));
    sheet.normals.assign(4, facing.z < 0 ? -facing : facing);
    sheet.uvs = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 4), Vec2(0, 4)};
    sheet.colors.assign(4, kWhite);
    sheet.indices = {0, 1, 2, 0, 2, 3};
    return InParts(parts);
}

MeshData Coin(const Palette& p) {
    MeshBuilder b;
    b.Cylinder(Vec3(0), 0.55f, 0.07f, 16, p.goldDark, p.gold);
    b.Cylinder(Vec3(0), 0.36f, 0.1f, 16, p.gold, p.gold.Shaded(1.12f));
    // A star stamped on each face.
    for (float side : {-1.0f, 1.0f}) {
        std::vector<Vec3> star;
        for (int i = 0; i < 10; ++i) {
            const float a = kPi / 2 + 2 * kPi * float(i) / 10, r = i % 2 ? 0.12f : 0.27f;
            star.emplace_back(side * 0.11f, std::sin(a) * r, std::cos(a) * r);
        }
        b.Polygon(star, kRight * side, p.goldDark);
    }
    MeshData disc = b.Finish();
    MeshData coin;
    coin.Append(disc, ComposeMatrix(Vec3(0), FromEuler(Vec3(0, 90, 0))));  // its faces along the road
    return coin;
}

/// Two torches on posts with pennants strung between them, built standing; the template stands it up.
MeshData Torches(const Palette& p, float halfSpan) {
    MeshBuilder b;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * halfSpan;
        b.Box(Vec3(x, 0.25f, 0), Vec3(0.4f, 0.25f, 0.4f), p.rockDark);
        b.Box(Vec3(x, 1.7f, 0), Vec3(0.15f, 1.3f, 0.15f), p.wood);
        b.Box(Vec3(x, 3.05f, 0), Vec3(0.35f, 0.12f, 0.35f), p.metal);
    }
    b.Bar(Vec3(-halfSpan, 2.8f, 0), Vec3(halfSpan, 2.8f, 0), 0.03f, 4, p.woodDark);
    const int flags = 12;
    for (int i = 0; i < flags; ++i) {
        const float x = -halfSpan + 2 * halfSpan * (float(i) + 0.5f) / float(flags);
        const Color c = i % 2 ? p.gold : p.cloth;
        b.Facing(Vec3(x - 0.3f, 2.78f, 0), Vec3(x + 0.3f, 2.78f, 0), Vec3(x, 2.2f, 0), -kForward, c);
        b.Facing(Vec3(x - 0.3f, 2.78f, 0.01f), Vec3(x + 0.3f, 2.78f, 0.01f), Vec3(x, 2.2f, 0.01f), kForward, c);
    }
    return Finished(b, 0.6f);
}

/// The torches' flames, lit when the checkpoint is taken.
MeshData Flames(const Palette& p, float halfSpan) {
    MeshBuilder b;
    for (float side : {-1.0f, 1.0f}) {
        Cone(b, Vec3(side * halfSpan, 3.15f, 0), 0.3f, 0.75f, 6, p.flame);
        Cone(b, Vec3(side * halfSpan, 3.15f, 0), 0.16f, 1.0f, 5, p.flameCore);
    }
    return b.Finish();
}

/// An arrow above an intersection, pointing along +z.
MeshData Arrow(const Palette& p) {
    MeshBuilder b;
    b.Box(Vec3(0, 0, -0.5f), Vec3(0.25f, 0.12f, 0.8f), p.gold);
    std::vector<Vec3> head = {Vec3(-0.75f, 0.12f, 0.3f), Vec3(0, 0.12f, 1.4f), Vec3(0.75f, 0.12f, 0.3f)};
    b.Polygon(head, kUp, p.gold.Shaded(1.1f));
    std::vector<Vec3> under = {Vec3(-0.75f, -0.12f, 0.3f), Vec3(0, -0.12f, 1.4f), Vec3(0.75f, -0.12f, 0.3f)};
    b.Polygon(under, -kUp, p.goldDark);
    for (int i = 0; i < 3; ++i) {
        const Vec3 a = head[i], c = head[(i + 1) % 3];
        b.Quad(a, c, under[(i + 1) % 3], under[i], p.goldDark);
    }
    return b.Finish();
}

MeshData Fence(const Palette& p, float length) {
    MeshBuilder b;
    const int posts = 3;
    for (int i = 0; i < posts; ++i) {
        const float x = -length / 2 + length * float(i) / float(posts - 1);
        b.Box(Vec3(x, 0.55f, 0), Vec3(0.09f, 0.6f, 0.09f), p.woodDark);
    }
    for (float y : {0.45f, 0.9f}) b.Box(Vec3(0, y, 0.1f), Vec3(length / 2 + 0.15f, 0.07f, 0.03f), p.wood);
    return Finished(b, 0.5f);
}

/// What a car meets of a fence: a board along x as long as the fence, 2.4 m tall and 0.5 m thick, its ends drawn
/// out to an edge a metre further on, a closed six-sided prism.
MeshData FenceBoard(float length) {
    constexpr float kHalfThick = 0.25f, kTaper = 1, kHeight = 2.4f, kFront = 0.02f;
    const Vec2 ring[] = {{-length / 2, -kHalfThick}, {length / 2, -kHalfThick}, {length / 2 + kTaper, 0},
                         {length / 2, kHalfThick},   {-length / 2, kHalfThick}, {-length / 2 - kTaper, 0}};
    MeshData data;
    for (const float y : {0.0f, kHeight}) {
        for (const Vec2& corner : ring) {
            data.positions.emplace_back(corner.x, y, kFront + corner.y);
            data.normals.push_back(y > 0 ? kUp : -kUp);
            data.colors.emplace_back(1, 1, 1, 1);
        }
    }
    for (std::uint32_t i = 1; i + 1 < 6; ++i) data.indices.insert(data.indices.end(), {0, i + 1, i, 6, 6 + i, 7 + i});
    for (std::uint32_t i = 0; i < 6; ++i) {
        const std::uint32_t next = (i + 1) % 6;
        data.indices.insert(data.indices.end(), {i, next, 6 + next, i, 6 + next, 6 + i});
    }
    return data;
}

/// A stone column ten metres long along +z, for the editor to stretch down to the ground.
MeshData Column(const Palette& p) {
    MeshBuilder b;
    b.Box(Vec3(0, 0, 0.3f), Vec3(1.1f, 1.1f, 0.3f), p.rockDark);
    const int drums = 5;
    for (int i = 0; i < drums; ++i) {
        const float z0 = 0.6f + 8.8f * float(i) / float(drums), z1 = 0.6f + 8.8f * float(i + 1) / float(drums);
        b.Box(Vec3(0, 0, (z0 + z1) / 2), Vec3(0.75f, 0.75f, (z1 - z0) / 2 - 0.04f), i % 2 ? p.rock : p.rockLight);
    }
    b.Box(Vec3(0, 0, 9.7f), Vec3(1.25f, 1.25f, 0.3f), p.rockDark);
    return Finished(b, 0.8f);
}

MeshData Crate(const Palette& p) {
    MeshBuilder b;
    b.Box(Vec3(0, 0.5f, 0), Vec3(0.48f), p.wood);
    for (float y : {0.08f, 0.92f}) {
        b.Box(Vec3(0, y, 0), Vec3(0.51f, 0.07f, 0.51f), p.woodDark);
    }
    for (float x : {-0.44f, 0.44f}) {
        for (float z : {-0.44f, 0.44f}) b.Box(Vec3(x, 0.5f, z), Vec3(0.08f, 0.5f, 0.08f), p.woodDark);
    }
    return Finished(b, 0.4f);
}

MeshData Barrel(const Palette& p) {
    MeshBuilder b;
    MeshBuilder body;
    body.Cylinder(Vec3(0), 0.42f, 0.55f, 10, p.cloth, p.clothDark);
    for (float x : {-0.35f, 0.35f}) body.Cylinder(Vec3(x, 0, 0), 0.44f, 0.05f, 10, p.metal, p.metal);
    b.Append(body.Finish(), ComposeMatrix(Vec3(0, 0.55f, 0), FromEuler(Vec3(0, 0, 90))));
    return Finished(b, 0.4f);
}

MeshData Cactus(const Palette& p, float seed) {
    MeshBuilder b;
    Dice dice(std::uint64_t(seed * 100));
    const float height = dice.Range(2.6f, 4.2f);
    b.Bar(Vec3(0, 0, 0), Vec3(0, height, 0), 0.32f, 7, p.green);
    Cone(b, Vec3(0, height, 0), 0.3f, 0.3f, 7, p.greenDark);
    for (float side : {-1.0f, 1.0f}) {
        const float at = dice.Range(0.35f, 0.6f) * height, reach = dice.Range(0.7f, 1.0f);
        const float top = at + dice.Range(0.8f, 1.5f);
        b.Bar(Vec3(0, at, 0), Vec3(side * reach, at, 0), 0.2f, 6, p.green);
        b.Bar(Vec3(side * reach, at - 0.15f, 0), Vec3(side * reach, top, 0), 0.2f, 6, p.green);
        Cone(b, Vec3(side * reach, top, 0), 0.19f, 0.2f, 6, p.greenDark);
    }
    return Finished(b, 0.6f);
}

MeshData Bush(const Palette& p) {
    MeshBuilder b;
    Dice dice(7);
    for (int i = 0; i < 9; ++i) {
        const float a = 2 * kPi * float(i) / 9 + dice.Range(0, 0.4f), lean = dice.Range(0.5f, 1.1f);
        b.Bar(Vec3(0), Vec3(std::cos(a) * lean, dice.Range(0.7f, 1.2f), std::sin(a) * lean), 0.05f, 4,
              i % 2 ? p.wood : p.woodDark);
    }
    b.Box(Vec3(0, 0.6f, 0), Vec3(0.5f, 0.35f, 0.5f), p.greenDark, ComposeMatrix(Vec3(0), FromEuler(Vec3(0, 30, 0))));
    return Finished(b, 0.6f);
}

MeshData Signpost(const Palette& p) {
    MeshBuilder b;
    b.Box(Vec3(0, 1.3f, 0), Vec3(0.09f, 1.3f, 0.09f), p.woodDark);
    std::vector<Vec3> board = {Vec3(-0.7f, 1.95f, 0.1f), Vec3(0.55f, 1.95f, 0.1f), Vec3(0.9f, 2.2f, 0.1f),
                               Vec3(0.55f, 2.45f, 0.1f), Vec3(-0.7f, 2.45f, 0.1f)};
    b.Polygon(board, kForward, p.gold);
    std::vector<Vec3> back;
    for (Vec3 v : board) back.push_back(v - Vec3(0, 0, 0.12f));
    b.Polygon(back, -kForward, p.wood);
    for (std::size_t i = 0; i < board.size(); ++i) {
        const std::size_t j = (i + 1) % board.size();
        b.Quad(board[i], back[i], back[j], board[j], p.wood);
    }
    return Finished(b, 0.5f);
}

MeshData Mesa(const Palette& p, float seed, Vec3 size) {
    MeshBuilder b;
    Heap(b, Vec3(0), Vec3(size.x, 0, size.z), size.y, 7, seed, p, 0.7f);
    return Finished(b, 3);
}

Json Renders(const std::string& mesh, bool collide) {
    Json c = Json::Object({{"MeshRenderer", Json::Object({{"mesh", Json(mesh)}})}});
    if (collide) c.Set("MeshCollider", Json::Object({{"mesh", Json(mesh)}}));
    return c;
}

/// A mountain, with a material for each of its parts, so that each can be dressed on its own.
Json MountainRenders(const std::string& mesh) {
    Json components = Renders(mesh, true);
    Json materials = Json::Array();
    for (int i = 0; i < kMountainParts; ++i) materials.Push(Json::Object({{"shader", Json("Standard")}}));
    components.Member("MeshRenderer").Set("materials", materials);
    return components;
}

Json Detail(Json components) {
    components.Member("MeshRenderer").Set("detail", Json(true));
    return components;
}

Json Child(std::string_view name, Json components, Vec3 position = Vec3(0), Vec3 rotation = Vec3(0)) {
    Json child = Json::Object({{"name", Json(name)}});
    if (position != Vec3(0)) child.Set("position", Vector(position));
    if (rotation != Vec3(0)) child.Set("rotation", Vector(rotation));
    child.Set("components", std::move(components));
    return child;
}

Json Flame() {
    return Json::Object({{"ParticleSystem", Json::Object({{"emissionRate", Json(14.0f)},
                                                          {"lifetime", Json(0.7f)},
                                                          {"startSpeed", Json(1.2f)},
                                                          {"startSize", Json(0.5f)},
                                                          {"endSize", Json(0.1f)},
                                                          {"startColor", Json("#ffb040")},
                                                          {"endColor", Json("#ff401000")},
                                                          {"gravity", Json(-0.5f)},
                                                          {"coneAngle", Json(12.0f)},
                                                          {"additive", Json(true)},
                                                          {"texture", Json("Effects/Dust")}})}});
}

Json Placed(std::string_view name, std::string_view include, Vec3 position, float yaw, float scale = 1) {
    Json object = Json::Object({{"name", Json(name)}, {"include", Json(include)}, {"position", Vector(position)}});
    if (yaw != 0) object.Set("rotation", Vector(Vec3(0, yaw, 0)));
    if (scale != 1) object.Set("scale", Json(scale));
    return object;
}

/// The desert: light and sky, a wide ground far below the roads with mesas and cliffs around it, and beneath
/// everything a trigger that tells a fallen car from one on the road.
Json DesertScene(const Json& t) {
    Json objects = SunAndSky(t);
    const float ground = t["groundLevel"].FloatOr(-40), scale = t["groundScale"].FloatOr(4);
    Json land = Json::Array();
    // The ground mesh lies 9 m below its origin.
    land.Push(Json::Object({{"name", Json("Ground")},
                            {"position", Vector(Vec3(0, ground + 9, 0))},
                            {"scale", Vector(Vec3(scale, 1, scale))},
                            {"components", Renders("Environment/Ground", true)}}));
    Dice dice(11);
    for (int i = 0; i < 14; ++i) {
        const float a = 2 * kPi * (float(i) + dice.Range(-0.3f, 0.3f)) / 14, distance = dice.Range(260, 520);
        const Vec3 at(std::cos(a) * distance, ground + 1, std::sin(a) * distance);
        land.Push(Placed(fmt::format("Mesa{}", i + 1), i % 3 ? "items:Decor/Mesa" : "items:Decor/MesaLow", at,
                         dice.Range(0, 360), dice.Range(1.2f, 2.2f)));
    }
    for (int i = 0; i < 10; ++i) {
        const float a = 2 * kPi * (float(i) + 0.5f) / 10, distance = dice.Range(140, 220);
        const Vec3 at(std::cos(a) * distance, ground - 1, std::sin(a) * distance);
        land.Push(Placed(fmt::format("Cliff{}", i + 1), "items:Decor/Cliff", at, Degrees(-a) + 90, 1.5f));
    }
    for (int i = 0; i < 24; ++i) {
        const Vec3 at(dice.Range(-200, 200), ground + 0.5f, dice.Range(-200, 200));
        land.Push(Placed(fmt::format("Cactus{}", i + 1), i % 2 ? "items:Decor/Cactus" : "items:Decor/CactusTall", at,
                         dice.Range(0, 360), 1.5f));
    }
    // Under the bootstrap, so that the environment's context mediates them.
    land.Push(EnvironmentThemeObject("Desert", ""));
    land.Push(Json::Object(
        {{"name", Json("FailPlane")},
         {"position", Vector(Vec3(0, t["failLevel"].FloatOr(-32), 0))},
         {"components", Json::Object({{"FailPlane", Json::Object()},
                                      {"BoxCollider", Json::Object({{"isTrigger", Json(true)},
                                                                    {"size", Vector(Vec3(4000, 4, 4000))}})}})}}));
    // The fall detector, switched off: the fail plane above is what ends a fall.
    land.Push(
        Json::Object({{"name", Json("FallController")},
                      {"components", Json::Object({{"FallController", Json::Object({{"enabled", Json(false)}})}})}}));
    objects.Push(Json::Object({{"name", Json("Desert")},
                               {"static", Json(true)},
                               {"components", Json::Object({{"EnvironmentBootstrap", Json::Object()}})},
                               {"children", land}}));
    return Json::Object({{"objects", objects}});
}

/// A prop that the car knocks apart above its durability: kinematic parts that fall loose when it breaks, inside a
/// trigger a little larger than they are.
Json Fragile(const char* name, const std::string& part, const std::vector<Vec3>& places, Vec3 size, float durability) {
    Bounds bounds;
    Json parts = Json::Array();
    int n = 0;
    for (Vec3 at : places) {
        ++n;
        bounds.Add(at - Vec3(size.x / 2, 0, size.z / 2));
        bounds.Add(at + Vec3(size.x / 2, size.y, size.z / 2));
        parts.Push(Child(
            fmt::format("Part{}", n),
            Json::Object(
                {{"MeshRenderer", Json::Object({{"mesh", Json(part)}})},
                 {"BoxCollider", Json::Object({{"size", Vector(size)}, {"center", Vector(Vec3(0, size.y / 2, 0))}})},
                 {"Rigidbody", Json::Object({{"mass", Json(25.0f)}, {"isKinematic", Json(true)}})}}),
            at, Vec3(0, float(n) * 17, 0)));
    }
    return Json::Object(
        {{"name", Json(name)},
         {"components", Json::Object({{"BoxCollider", Json::Object({{"isTrigger", Json(true)},
                                                                    {"size", Vector(bounds.Size() + Vec3(0.6f))},
                                                                    {"center", Vector(bounds.Center())}})},
                                      {"FragileObject", Json::Object({{"Durability", Json(durability)}})}})},
         {"children", parts}});
}

void BakeLevelProps(Output& out) {
    const Json tuning = out.ReadJson("Recipes/Props.json");
    const Palette p(tuning["colors"]);
    const float lineSpan = tuning["lineSpan"].FloatOr(6.5f), lineLength = tuning["lineLength"].FloatOr(16);
    const std::string meshes = "items:Props/Meshes/";
    auto mesh = [&](const std::string& name, const MeshData& data) {
        out.AddMesh(meshes + name, data);
        return meshes + name;
    };

    // The start line: the road runs out of the mountain, through the gateway, to its "Tip" (and "OldTip", where the
    // older pieces join). "StartPoint" is where the car is put, facing along the road. The mountain stands far enough
    // back that the chase camera, behind and above the waiting car, is in the open before the tunnel's mouth; a
    // second slab carries the road from the mouth to the line's own.
    const float mountainBack = tuning["startMountainBack"].FloatOr(12);
    const std::string startGate = mesh("StartGate", Gateway(p, lineSpan, false));
    const std::string finishGate = mesh("FinishGate", Gateway(p, lineSpan, true));
    const std::string startMountain = mesh("StartMountain", Mountain(p, 1));
    const std::string finishMountain = mesh("FinishMountain", Mountain(p, 4));
    const std::string falls = mesh("Falls", Falls(p));
    // Each further world's pair, in its own rock, for its theme to put in place of these.
    const Json& worldMountains = tuning["worldMountains"];
    for (std::size_t i = 0; i < worldMountains.Size(); ++i) {
        const Palette world(worldMountains.Items()[i], &p);
        mesh("StartMountain" + worldMountains.Keys()[i], Mountain(world, 1));
        mesh("FinishMountain" + worldMountains.Keys()[i], Mountain(world, 4));
    }
    const Json tip = Json::Object({{"RoadConnectionGizmo", Json::Object({{"arrowHeadLength", Json(2.0f)}})}});
    out.AddJson(
        "items:Props/StartLine",
        Json::Object({{"name", Json("StartLine")},
                      {"static", Json(true)},
                      {"children",
                       Json::Array({
                           Child("Slab", Renders(meshes + "StartSlab", true)),
                           Child("SlabBase", Renders(meshes + "StartSlabBase", true)),
                           Child("Gateway", Renders(startGate, true), Vec3(0, 0, 6)),
                           Child("Approach", Renders(meshes + "StartSlab", true), Vec3(0, 0, -lineLength)),
                           Child("ApproachBase", Renders(meshes + "StartSlabBase", true), Vec3(0, 0, -lineLength)),
                           Child("BaslangicDagi", MountainRenders(startMountain), Vec3(0, 0, -mountainBack)),
                           Child("StartPoint", Json::Object({{"StartPointGizmo", Json::Object()}}), Vec3(0, 0.6f, 4)),
                           // Just past the gateway the run clock starts; the car starts clear of it and of the
                           // tunnel's mouth.
                           Child("StartTrigger",
                                 Json::Object({{"TimerStarterView", Json::Object()},
                                               {"BoxCollider", Json::Object({{"isTrigger", Json(true)},
                                                                             {"size", Vector(Vec3(2 * lineSpan, 6, 1))},
                                                                             {"center", Vector(Vec3(0, 3, 0))}})}}),
                                 Vec3(0, 0, 8)),
                           Child("Tip", tip, Vec3(0, 0, lineLength)),
                           Child("OldTip", tip, Vec3(0, 0, lineLength)),
                           // The line painted across the road, one tile a metre, where the clock starts.
                           Json::Object({{"name", Json("Chequer")},
                                         {"position", Vector(Vec3(0.5f - lineSpan, 0.03f, 8))},
                                         {"rotation", Vector(Vec3(90, 0, 0))},
                                         {"scale", Vector(Vec3(2 * lineSpan - 1, 1, 1))},
                                         {"components",
                                          Json::Object({{"SpriteRenderer",
                                                         Json::Object({{"sprite", Json("GUI/Sprites/chequerStrip")},
                                                                       {"size", Json::Array({Json(1.0f), Json(0.5f)})},
                                                                       {"castShadows", Json(false)}})},
                                                        {"RepeatSpriteBoundary", Json::Object()}})}}),
                       })}}));
    // The finish line is put on the last piece's tip turned round: the road arrives along its +z and runs on, to
    // the chequered gateway and the mountain along its -z. The mountain stands back behind a second slab, so the
    // car comes to a stop in the open and the camera that circles it there stays clear of the rock.
    const float finishBack = tuning["finishMountainBack"].FloatOr(2 * lineLength);
    // The gateway stands where the car, braked at the line from its top speed, has come to a stop before it.
    const float finishGateBack = tuning["finishGateBack"].FloatOr(lineLength);
    out.AddJson(
        "items:Props/FinishLine",
        Json::Object({{"name", Json("FinishLine")},
                      {"static", Json(true)},
                      {"children",
                       Json::Array({
                           Child("Slab", Renders(meshes + "FinishSlab", true)),
                           Child("SlabBase", Renders(meshes + "FinishSlabBase", true)),
                           Child("Gateway", Renders(finishGate, true), Vec3(0, 0, -finishGateBack)),
                           Child("Runout", Renders(meshes + "FinishSlab", true), Vec3(0, 0, -lineLength)),
                           Child("RunoutBase", Renders(meshes + "FinishSlabBase", true), Vec3(0, 0, -lineLength)),
                           Child("BitisDagi", MountainRenders(finishMountain), Vec3(0, 0, -finishBack)),
                           // Water falls down the mountain's face into a pool, the sheet's picture scrolling.
                           Child("Falls",
                                 Json::Object({{"MeshRenderer",
                                                Json::Object({{"mesh", Json(falls)},
                                                              {"castShadows", Json(false)},
                                                              {"materials",
                                                               Json::Array({
                                                                   Json::Object({{"shader", Json("Standard")}}),
                                                                   Json::Object({{"shader", Json("Transparent")},
                                                                                 {"_MainColor", Json("#5fb4c8")},
                                                                                 {"_Alpha", Json(0.85f)}}),
                                                                   Json::Object({{"shader", Json("Transparent")},
                                                                                 {"_MainColor", Json("#c4e8f2")},
                                                                                 {"_Alpha", Json(0.9f)},
                                                                                 {"_MainTex", Json("Effects/Water")}}),
                                                               })}})},
                                               {"FinishMountainFountainEffect", Json::Object()}}),
                                 Vec3(0, 0, -finishBack)),
                           // Reaching the line stops the clock; under the gateway the car is brought to a stop.
                           Child("FinishTrigger",
                                 Json::Object({{"TimerStopperView", Json::Object()},
                                               {"Line", Json::Object({{"p0", Vector(Vec3(-lineSpan, 0, 0))},
                                                                      {"p1", Vector(Vec3(lineSpan, 0, 0))}})},
                                               {"BoxCollider", Json::Object({{"isTrigger", Json(true)},
                                                                             {"size", Vector(Vec3(2 * lineSpan, 6, 1))},
                                                                             {"center", Vector(Vec3(0, 3, 0))}})}}),
                                 Vec3(0, 0, 0)),
                           // The finish point's box reaches back to the line, so that a car which rolls over the
                           // line and stops short of the point still finishes rather than waiting for ever.
                           Child("FinishPoint",
                                 Json::Object({{"FinishPointGizmo", Json::Object()},
                                               {"FinishPoint", Json::Object()},
                                               {"BoxCollider", Json::Object({{"isTrigger", Json(true)},
                                                                             {"size", Vector(Vec3(2 * lineSpan, 6, 7))},
                                                                             {"center", Vector(Vec3(0, 3, -3))}})}}),
                                 Vec3(0, 0, -6), Vec3(0, 180, 0)),
                       })}}));

    out.AddJson(
        "items:Props/Coin",
        Json::Object(
            {{"name", Json("Coin")},
             {"components",
              Json::Object({{"MeshRenderer", Json::Object({{"mesh", Json(mesh("Coin", Coin(p)))}})},
                            {"CoinView", Json::Object()},
                            {"SphereCollider", Json::Object({{"isTrigger", Json(true)}, {"radius", Json(1.0f)}})}})}}));

    // The editor lays a checkpoint down with the angles (90, 0, 0) on its piece, so its torches stand on a child
    // turned back by -90 about x: they then stand upright and the gate faces along the road.
    const float torchSpan = tuning["checkpointSpan"].FloatOr(5.6f);
    out.AddJson(
        "items:Props/CheckPoint",
        Json::Object(
            {{"name", Json("CheckPoint")},
             {"children",
              Json::Array(
                  {Json::Object(
                       {{"name", Json("Gate")},
                        {"rotation", Vector(Vec3(-90, 0, 0))},
                        {"components",
                         Json::Object(
                             {{"MeshRenderer", Json::Object({{"mesh", Json(mesh("Torches", Torches(p, torchSpan)))}})},
                              {"CheckPointGizmo", Json::Object()},
                              {"CheckPoint", Json::Object({{"Torch", Json("Torch")}})},
                              {"BoxCollider", Json::Object({{"isTrigger", Json(true)},
                                                            {"size", Vector(Vec3(2 * torchSpan, 4, 1.5f))},
                                                            {"center", Vector(Vec3(0, 2, 0))}})}})},
                        {"children",
                         Json::Array({Json::Object(
                             {{"name", Json("Torch")},
                              {"active", Json(false)},
                              {"components", Renders(mesh("Flames", Flames(p, torchSpan)), false)},
                              {"children",
                               Json::Array(
                                   {Child("FlameLeft", Flame(), Vec3(-torchSpan, 3.6f, 0), Vec3(-90, 0, 0)),
                                    Child("FlameRight", Flame(), Vec3(torchSpan, 3.6f, 0), Vec3(-90, 0, 0))})}})})}}),
                   // A sign over the gate that turns to whoever looks, so the checkpoint shows from afar.
                   Child("Sign",
                         Json::Object({{"SpriteRenderer", Json::Object({{"sprite", Json("GUI/Sprites/checkpointSign")},
                                                                        {"size", Json::Array({Json(1.6f), Json(1.6f)})},
                                                                        {"castShadows", Json(false)},
                                                                        {"receiveShadows", Json(false)}})},
                                       {"Billboard", Json::Object()}}),
                         Vec3(0, 5.4f, 0))})}}));

    out.AddJson("items:Props/ExitArrow",
                Json::Object({{"name", Json("ExitArrow")}, {"components", Renders(mesh("Arrow", Arrow(p)), false)}}));
    // A car meets a fence as one smooth, slippery board, taller than the car and tapering past each end into the
    // next fence's, so that a glancing touch slides the car along instead of catching it on a post or a joint.
    const float fenceLength = tuning["fenceLength"].FloatOr(4);
    Json fence = Detail(Renders(mesh("Fence", Fence(p, fenceLength)), false));
    fence.Set("MeshCollider", Json::Object({{"mesh", Json(mesh("FenceBoard", FenceBoard(fenceLength)))},
                                            {"convex", Json(true)},
                                            {"friction", Json(0.0f)}}));
    out.AddJson("items:Props/WoodenFence",
                Json::Object({{"name", Json("WoodenFence")}, {"static", Json(true)}, {"components", fence}}));
    // Standing, it rises ten metres; the editor gives it a negative z scale to hang it beneath a piece.
    out.AddJson("items:Props/Column", Json::Object({{"name", Json("Column")},
                                                    {"static", Json(true)},
                                                    {"rotation", Vector(Vec3(-90, 0, 0))},
                                                    {"components", Renders(mesh("Column", Column(p)), true)}}));
    // Props that break: a stack of crates and a row of barrels.
    out.AddJson("items:Props/Crate",
                Fragile("Crate", mesh("Crate", Crate(p)), {Vec3(-0.55f, 0, 0), Vec3(0.55f, 0, 0.1f), Vec3(0, 1, 0.05f)},
                        Vec3(1), 6));
    out.AddJson("items:Props/Barrel",
                Fragile("Barrel", mesh("Barrel", Barrel(p)), {Vec3(-0.9f, 0, 0), Vec3(0, 0, 0.2f), Vec3(0.9f, 0, 0)},
                        Vec3(0.84f, 1.1f, 0.84f), 5));

    // Decor.
    Json decor = Json::Array();
    // Small decor is a detail, which the quality level draws only near the camera.
    auto scenery = [&](const std::string& name, const std::string& meshId, bool collide, bool small) {
        Json components = small ? Detail(Renders(meshId, collide)) : Renders(meshId, collide);
        out.AddJson("items:Decor/" + name, Json::Object({{"name", Json(name)},
                                                         {"static", Json(true)},
                                                         {"layer", Json("Scenery")},
                                                         {"components", components}}));
        decor.Push(Json("items:Decor/" + name));
    };
    scenery("Cactus", mesh("Cactus", Cactus(p, 1)), true, true);
    scenery("CactusTall", mesh("CactusTall", Cactus(p, 2)), true, true);
    scenery("Bush", mesh("Bush", Bush(p)), false, true);
    scenery("Signpost", mesh("Signpost", Signpost(p)), true, true);
    scenery("Boulder", "Environment/Rock1", true, false);
    scenery("Stone", "Environment/Rock2", true, true);
    scenery("Pebble", "Environment/Rock3", false, true);
    scenery("Cliff", "Environment/Cliff", false, false);
    scenery("Mesa", mesh("Mesa", Mesa(p, 2, Vec3(24, 34, 18))), false, false);
    scenery("MesaLow", mesh("MesaLow", Mesa(p, 6, Vec3(36, 16, 26))), false, false);
    for (const char* item : {"items:Props/WoodenFence", "items:Props/Column"}) decor.Push(Json(item));
    // The other worlds' decor and the valley set's parts, which the worlds recipe makes.
    const Json worlds = out.ReadJson("Recipes/Worlds.json");
    for (const Json& name : worlds["decor"].Items()) decor.Push(Json("items:Decor/" + name.AsText()));
    out.AddJson("items:Lists/Environment", decor, ".list.json");

    out.AddJson("desert:Desert", DesertScene(tuning["desert"]), ".scene.json");
}

const Recipe kLevelProps("levelProps", BakeLevelProps);

}  // namespace
}  // namespace dustline::bake

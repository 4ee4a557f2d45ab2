/*
 * Reduces the content bundles to measurements of the road pieces, the start and finish props, each
 * world's scenery and the decor. The Kit constructor does all the reading through one Content,
 * whose opened bundles and decoded meshes are dropped when it ends; the lookups after that only
 * search what it stored. For a road piece, ReadPiece first lays a centre line over the model's
 * surface and then measures the meshes' vertices against that line, so the line has to be complete
 * before any width is taken.
 */
#include "campaign/Kit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "engine/assets/Bundle.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/geometry/Mesh.h"

namespace dustline::campaign {
namespace {

constexpr float kSampleStep = 1;       // m between centre points
constexpr float kScenerySlack = 0.9f;  // of a box's half size: scenery is rounder than its box
constexpr float kTallFrom = -22;       // m: scenery whose top is lower stays beneath every road's rock
constexpr float kTopBand = 1.5f;       // m beneath the surface that still counts as the road's own width

// Caches bundles and decoded meshes by name. A reference from Mesh stays good while further meshes
// load, because a std::map does not move its entries; ReadPiece relies on this when it holds the
// surface and asks for the base.
class Content {
public:
    explicit Content(std::string folder) : folder_(std::move(folder)) {}

    Bundle& Open(const std::string& name) {
        // The lookup inserts an empty pointer for a new name, so if opening throws, the next call
        // for that name tries again.
        std::shared_ptr<Bundle>& bundle = bundles_[name];
        if (!bundle) bundle = Bundle::Open(folder_ + "/" + name + ".nimbi3d");
        return *bundle;
    }
    Json ReadJson(const std::string& bundle, const std::string& file) { return Json::Parse(Open(bundle).Read(file)); }
    /// A mesh by its asset id, "bundle:Path".
    const MeshData& Mesh(const std::string& id) {
        auto found = meshes_.find(id);
        if (found != meshes_.end()) return found->second;
        // An id without a bundle's name is the resources'.
        const std::size_t colon = id.find(':');
        const std::string bundle = colon == std::string::npos ? "resources" : id.substr(0, colon);
        const std::string path = colon == std::string::npos ? id : id.substr(colon + 1);
        MeshData data = DecodeGlb(Open(bundle).Read(path + ".glb"));
        return meshes_.emplace(id, std::move(data)).first->second;
    }

private:
    std::string folder_;
    std::map<std::string, std::shared_ptr<Bundle>> bundles_;
    std::map<std::string, MeshData> meshes_;
};

Vec3 VectorOr(const Json& value, Vec3 fallback) { return value.IsNull() ? fallback : value.AsVec3(); }

// Scale may be missing (1), a single number for all axes, or a vector; a missing position or
// rotation counts as zero.
Mat4 LocalMatrix(const Json& object) {
    const Json& scale = object["scale"];
    const Vec3 s = scale.IsNull() ? Vec3(1) : scale.IsNumber() ? Vec3(scale.AsFloat()) : scale.AsVec3();
    return ComposeMatrix(VectorOr(object["position"], Vec3(0)), FromEuler(VectorOr(object["rotation"], Vec3(0))), s);
}

// Empty for an object without a MeshRenderer, which ZoneOf and SceneryOf take as nothing to
// measure.
std::string MeshOf(const Json& object) {
    const Json& renderer = object["components"]["MeshRenderer"];
    return renderer.IsNull() ? std::string() : renderer["mesh"].AsText();
}

// The circle comes from the longer horizontal side: a box 10 m by 6 m gives a radius of 0.5 * 10 *
// 0.9 = 4.5 m.
Obstacle Disc(const Bounds& bounds) {
    const Vec3 size = bounds.Size();
    return {Vec2(bounds.Center().x, bounds.Center().z), 0.5f * std::max(size.x, size.z) * kScenerySlack, bounds.max.y};
}

/// The height of the topmost upward face above (x, z), if any.
std::optional<float> SurfaceAt(const MeshData& mesh, float x, float z) {
    std::optional<float> best;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                   c = mesh.positions[mesh.indices[i + 2]];
        // Twice the triangle's signed area seen from above. Near zero the face is upright and has
        // no single height at a point, and the divisions below would blow up.
        const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        if (std::abs(d) < 1e-6f) continue;
        const float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
        const float v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
        // The small slack keeps a point on the edge between two triangles from slipping through
        // both.
        if (u < -1e-4f || v < -1e-4f || u + v > 1 + 1e-4f) continue;
        const Vec3 normal = glm::cross(b - a, c - a);
        // Drops faces steeper than about 72 degrees, such as kerb sides. The sign of the normal is
        // ignored, so the winding of a triangle does not matter.
        if (std::abs(normal.y) < 0.3f * glm::length(normal)) continue;
        const float y = u * a.y + v * b.y + (1 - u - v) * c.y;
        if (!best || y > *best) best = y;
    }
    return best;
}

// Measured in plan, heights ignored. A line of fewer than two points has no segments and yields
// the largest float.
float DistanceToLine(const std::vector<Vec3>& line, Vec2 p) {
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Vec2 a(line[i].x, line[i].z), b(line[i + 1].x, line[i + 1].z);
        const Vec2 ab = b - a;
        // Clamping keeps the nearest point within the segment, and the lower bound on the divisor
        // covers two equal points in a row.
        const float t = Clamp01(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f));
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}

// The order of the tests matters: "ShrinkingWide" also contains "Wide", so the changing pieces
// must be matched before the plain widths. It gives Wide at the entry and Normal at the end.
Width WidthNamed(std::string_view kind, bool atEnd) {
    // The narrowing pieces go from one width to the next; the widening ones back.
    if (kind.find("ShrinkingWide") != std::string_view::npos) return atEnd ? Width::Normal : Width::Wide;
    if (kind.find("ShrinkingNormal") != std::string_view::npos) return atEnd ? Width::Narrow : Width::Normal;
    if (kind.find("ExpandingNormal") != std::string_view::npos) return atEnd ? Width::Wide : Width::Normal;
    if (kind.find("ExpandingNarrow") != std::string_view::npos) return atEnd ? Width::Normal : Width::Narrow;
    if (kind == "StraightRough" || kind.find("Wide") != std::string_view::npos) return Width::Wide;
    if (kind.find("Narrow") != std::string_view::npos) return Width::Narrow;
    return Width::Normal;
}

std::vector<Part> PartsOf(const Json& root) {
    std::vector<Part> parts;
    for (const Json& child : root["children"].Items()) {
        const std::string& name = child["name"].AsText();
        if (name.find("Tip") != std::string::npos) continue;  // each template brings its own
        parts.push_back({name, VectorOr(child["position"], Vec3(0)), VectorOr(child["rotation"], Vec3(0))});
    }
    return parts;
}

// One box for each direct child with a mesh, in the root's space; deeper children are not visited.
std::vector<Bounds> ZoneOf(Content& content, const Json& root) {
    std::vector<Bounds> zone;
    for (const Json& child : root["children"].Items()) {
        const std::string mesh = MeshOf(child);
        if (mesh.empty()) continue;
        zone.push_back(content.Mesh(mesh).ComputeBounds().Transformed(LocalMatrix(child)));
    }
    return zone;
}

Piece ReadPiece(Content& content, const std::string& id) {
    // The id must begin with "items:", which is cut off by length: "items:Road/StraightRough"
    // reads "Road/StraightRough.json", and its kind is "StraightRough".
    const Json root = content.ReadJson("items", id.substr(std::string("items:").size()) + ".json");
    Piece piece;
    piece.kind = id.substr(id.rfind('/') + 1);
    piece.name = root["name"].AsText();
    piece.parts = PartsOf(root);
    for (const Json& child : root["children"].Items()) {
        const std::string& name = child["name"].AsText();
        if (name.find("Tip") == std::string::npos) continue;
        Exit exit{name, VectorOr(child["position"], Vec3(0)), VectorOr(child["rotation"], Vec3(0)).y};
        // Brings the yaw to a signed turn, so that 270 becomes -90 and the sign tells the side.
        if (exit.yaw > 180) exit.yaw -= 360;
        // The main exit goes to the front whatever its place in the file, since the code below
        // takes the first exit as the end of the centre line.
        if (name == "Tip") {
            piece.exits.insert(piece.exits.begin(), exit);
        } else {
            piece.exits.push_back(exit);
        }
    }
    if (piece.exits.empty() || piece.exits.front().name != "Tip") throw Error("the road piece {} has no Tip", id);
    const Json& components = root["components"];
    piece.fork = components.Has("IntersectionRoads");
    piece.entry = WidthNamed(piece.kind, false);
    piece.exit = WidthNamed(piece.kind, true);
    piece.jump = piece.kind.starts_with("Jump");
    piece.ramp = piece.kind.starts_with("Ramp");
    piece.rough = piece.kind.find("Rough") != std::string::npos;
    piece.bridge = piece.kind.starts_with("Bridge");

    const Json* model = nullptr;
    const Json* base = nullptr;
    for (const Json& child : root["children"].Items()) {
        if (child["name"].AsText() == "Model") model = &child;
        if (child["name"].AsText() == "Base") base = &child;
    }
    if (!model) throw Error("the road piece {} has no Model", id);
    const MeshData& surface = content.Mesh(MeshOf(*model));

    const Exit& tip = piece.exits.front();
    // A fork's centre line is its straight trunk, so its tip's yaw does not count as a turn.
    piece.turn = piece.fork ? 0 : tip.yaw;
    piece.rise = tip.position.y;
    const float angle = Radians(std::abs(piece.turn));
    if (angle > 1e-3f) {
        // An arc of radius r through angle a ends r * sin(a) ahead. A tip at z = 10 with a yaw of
        // 30 degrees gives a radius of 20 m and a length of about 10.5 m.
        piece.radius = tip.position.z / std::sin(angle);
        piece.length = piece.radius * angle;
    } else {
        // An intersection's trunk runs to its middle, or through it to the front.
        piece.length = tip.position.z;
    }
    // Rounded up, so points lie at most one step apart along the line: 10.5 m takes 11 steps and
    // 12 points. The minimum of one step avoids dividing by zero and leaves a line of two points.
    const int steps = std::max(1, int(std::ceil(piece.length / kSampleStep)));
    float lastHeight = 0;
    for (int i = 0; i <= steps; ++i) {
        const float s = piece.length * float(i) / float(steps);
        Vec3 at(0, 0, s);
        if (piece.radius > 0) {
            const float a = s / piece.radius, side = piece.turn < 0 ? -1.0f : 1.0f;
            // The circle's centre lies beside the entry, at x = side * radius, so a positive turn
            // bends towards +x.
            at = Vec3(side * piece.radius * (1 - std::cos(a)), 0, piece.radius * std::sin(a));
        }
        // Ends meet their neighbours exactly; between them the surface says.
        const std::optional<float> y = i == 0                      ? std::optional<float>(0.0f)
                                       : i == steps && !piece.fork ? std::optional<float>(piece.rise)
                                                                   : SurfaceAt(surface, at.x, at.z);
        // Where no face lies at the point, as over a gap, the last known height carries on.
        at.y = y ? *y : lastHeight;
        lastHeight = at.y;
        piece.centre.push_back(at);
    }
    for (const Json* part : {model, base}) {
        if (!part) continue;
        for (const Vec3& p : content.Mesh(MeshOf(*part)).positions) {
            const float away = DistanceToLine(piece.centre, Vec2(p.x, p.z));
            if (p.y > -kTopBand) piece.top = std::max(piece.top, away);
            // Depth belongs to the farthest vertex, not the lowest: one 9 m out at y = -12 sets
            // reach to 9 and depth to 12, and leaves top alone as it is below the band. Depth is
            // at least 1.
            if (away > piece.reach) piece.reach = away, piece.depth = std::max(1.0f, -p.y);
        }
    }
    return piece;
}

std::vector<Obstacle> SceneryOf(Content& content, const std::string& scene) {
    std::string bundle = scene;
    // The bundle bears the scene's name in lower case. The unsigned parameter matters, as tolower
    // is undefined for negative values.
    std::transform(bundle.begin(), bundle.end(), bundle.begin(), [](unsigned char c) { return std::tolower(c); });
    const Json root = content.ReadJson(bundle, scene + ".scene.json");
    std::vector<Obstacle> found;
    // The lambda receives itself as an argument because it cannot call itself by name. Each level
    // multiplies in its parent's matrix, so the boxes come out in world space.
    const auto walk = [&](const auto& self, const Json& object, const Mat4& parent) -> void {
        const Mat4 world = parent * LocalMatrix(object);
        const std::string mesh = MeshOf(object);
        const std::string& name = object["name"].AsText();
        const bool floor = name.starts_with("Floor") || name.starts_with("Ground") || name.starts_with("Beach") ||
                           name.starts_with("Sea") || name.starts_with("Fail");
        // A disc round a floor would cover the whole map. Only the object itself is left out; its
        // children are still walked.
        if (!mesh.empty() && !floor) {
            const Obstacle disc = Disc(content.Mesh(mesh).ComputeBounds().Transformed(world));
            if (disc.top > kTallFrom) found.push_back(disc);
        }
        for (const Json& child : object["children"].Items()) self(self, child, world);
    };
    for (const Json& object : root["objects"].Items()) walk(walk, object, Mat4(1));
    return found;
}

}  // namespace

Kit::Kit(const std::string& contentFolder) {
    Content content(contentFolder);
    const Json newSet = content.ReadJson("items", "Lists/NewSet.list.json");
    for (const Json& entry : newSet.Items()) {
        const std::string& id = entry.AsText();
        // The list holds other items too, and only ids in the Road folder are read as pieces.
        if (id.find(":Road/") == std::string::npos) continue;
        Piece piece = ReadPiece(content, id);
        // If a kind is listed twice, the first piece stays.
        pieces_.emplace(piece.kind, std::move(piece));
    }
    const Json start = content.ReadJson("items", "Props/StartLine.json");
    const Json finish = content.ReadJson("items", "Props/FinishLine.json");
    startLine_ = PartsOf(start);
    finishLine_ = PartsOf(finish);
    startZone_ = ZoneOf(content, start);
    finishZone_ = ZoneOf(content, finish);
    checkPoint_ = PartsOf(content.ReadJson("items", "Props/CheckPoint.json"));
    for (const std::string scene : {"Desert", "Canyon", "Alpine", "Coast"}) scenery_[scene] = SceneryOf(content, scene);
    const Json environment = content.ReadJson("items", "Lists/Environment.list.json");
    for (const Json& entry : environment.Items()) {
        const std::string& id = entry.AsText();
        const Json root = content.ReadJson("items", id.substr(std::string("items:").size()) + ".json");
        const std::string mesh = MeshOf(root);
        Prop prop{root["name"].AsText(), {}};
        // Decor without a mesh of its own keeps default bounds but is still stored, so Decor finds
        // it by name.
        if (!mesh.empty()) prop.bounds = content.Mesh(mesh).ComputeBounds();
        decor_[prop.name] = prop;
    }
}

const Piece& Kit::Named(const std::string& kind) const {
    const auto found = pieces_.find(kind);
    if (found == pieces_.end()) throw Error("the road set has no piece \"{}\"", kind);
    return found->second;
}

// Matches the entry width only, and is empty when nothing fits. The pointers lead into this kit's
// own map, so they must not outlive it.
std::vector<const Piece*> Kit::Starting(Width width) const {
    std::vector<const Piece*> all;
    for (const auto& [kind, piece] : pieces_) {
        if (piece.entry == width) all.push_back(&piece);
    }
    return all;
}

// Knows just the worlds named in the constructor; a new world has to be added there or this
// throws.
const std::vector<Obstacle>& Kit::Scenery(const std::string& scene) const {
    const auto found = scenery_.find(scene);
    if (found == scenery_.end()) throw Error("no world is called \"{}\"", scene);
    return found->second;
}

const Prop& Kit::Decor(const std::string& name) const {
    const auto found = decor_.find(name);
    if (found == decor_.end()) throw Error("the environment list has no decor \"{}\"", name);
    return found->second;
}

}  // namespace dustline::campaign

// The worlds beside the desert, each a bundle of its own with one environment scene: its sun, sky and fog, a floor
// far below the roads to fall onto, cliffs in the middle distance, silhouettes on the horizon, props by the road,
// and the fail plane. Everything about a world is tuning: its shapes are built from the few kinds below.

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "bake/Recipe.h"
#include "bake/recipes/Atmosphere.h"
#include "bake/recipes/Modelling.h"
#include "engine/core/Log.h"

namespace dustline::bake {
namespace {

/// Colours up a shape's height: each stop holds from its fraction of the height upwards.
struct Bands {
    std::vector<std::pair<float, Color>> stops;

    explicit Bands(const Json& list) {
        for (const Json& stop : list.Items())
            stops.emplace_back(stop.Items().at(0).AsFloat(), stop.Items().at(1).AsColor());
        if (stops.empty()) stops.emplace_back(0.0f, Color::Hex(0x888888));
    }
    Color At(float fraction) const {
        Color c = stops.front().second;
        for (const auto& [from, color] : stops) {
            if (fraction >= from) c = color;
        }
        return c;
    }
};

/// A hill, peak, butte or cliff: rings that narrow upwards by `power`, pushed about by noise, closed by a flat top
/// (`flatTop` of the foot's size) or a point. Its foot lies at the origin.
MeshData Mound(const Json& t, float seed) {
    const Vec3 size = Vec3From(t["size"], Vec3(30, 40, 30));
    const int sides = std::max(5, t["sides"].IntOr(10)), layers = std::max(2, t["layers"].IntOr(7));
    const float flatTop = t["flatTop"].FloatOr(0), power = t["power"].FloatOr(1.2f);
    const float roughness = t["roughness"].FloatOr(0.2f), terrace = t["terrace"].FloatOr(0);
    const Bands bands(t["bands"]);
    std::vector<std::vector<Vec3>> rings;
    for (int l = 0; l <= layers; ++l) {
        const float f = float(l) / float(layers);
        const float shrink = 1 - (1 - flatTop) * std::pow(f, power);
        std::vector<Vec3>& ring = rings.emplace_back();
        for (int i = 0; i < sides; ++i) {
            const float a = 2 * kPi * float(i) / float(sides);
            const float wobble = 1 + roughness * Noise(Vec3(std::cos(a) * 1.4f + seed, f * 3.1f, std::sin(a) * 1.4f));
            ring.emplace_back(std::cos(a) * size.x / 2 * shrink * wobble, size.y * f,
                              std::sin(a) * size.z / 2 * shrink * wobble);
        }
    }
    MeshBuilder b;
    for (int l = 0; l < layers; ++l) {
        const float f0 = float(l) / float(layers), f1 = float(l + 1) / float(layers);
        const Color band = bands.At((f0 + f1) / 2);
        const Vec3 centre = kUp * (size.y * (f0 + f1) / 2);
        for (int i = 0; i < sides; ++i) {
            const int j = (i + 1) % sides;
            Vec3 a = rings[l][i], c = rings[l][j], aTop = rings[l + 1][i], cTop = rings[l + 1][j];
            if (terrace > 0) {
                // Each layer rises straight and steps in on a ledge.
                const Vec3 aUp(a.x, aTop.y, a.z), cUp(c.x, cTop.y, c.z);
                b.Facing(aUp, aTop, cTop, kUp, band.Shaded(1 + terrace));
                b.Facing(aUp, cTop, cUp, kUp, band.Shaded(1 + terrace));
                aTop = aUp;
                cTop = cUp;
            }
            const Vec3 out = (a + cTop) * 0.5f - centre;
            b.Facing(a, aTop, cTop, out, band);
            b.Facing(a, cTop, c, out, band);
        }
    }
    if (flatTop > 0) {
        b.Polygon(rings.back(), kUp, bands.At(1.01f));
    } else {
        // A point: the last ring closes on the summit.
        const Vec3 summit = kUp * (size.y * (1 + 0.6f / float(layers)));
        for (int i = 0; i < sides; ++i) {
            const Vec3 p = rings.back()[i], q = rings.back()[(i + 1) % sides];
            b.Facing(p, q, summit, (p + q) * 0.5f, bands.At(1.01f));
        }
    }
    b.Mottle(0.05f, 0.3f);
    b.BakeOcclusion(t["occlusion"].FloatOr(3), 0.5f);
    return b.Finish();
}

/// A pointed cone on its base.
void Spike(MeshBuilder& b, Vec3 base, float radius, float height, int sides, Color color, float turn = 0) {
    const Vec3 apex = base + kUp * height;
    std::vector<Vec3> ring;
    for (int i = 0; i < sides; ++i) {
        const float a = turn + 2 * kPi * float(i) / float(sides);
        ring.push_back(base + Vec3(std::cos(a), 0, std::sin(a)) * radius);
    }
    for (int i = 0; i < sides; ++i) {
        const Vec3 p = ring[i], q = ring[(i + 1) % sides];
        b.Facing(p, q, apex, (p + q) * 0.5f - base, color);
    }
    b.Polygon(ring, -kUp, color.Shaded(0.7f));
}

/// A conifer: a trunk and tiers of cones, the upper tiers snowed on when `snow` is given.
MeshData Pine(const Json& t, Dice& dice) {
    const float height = t["height"].FloatOr(7);
    const int tiers = std::max(2, t["tiers"].IntOr(4));
    const Color trunk = ColorFrom(t["trunk"], Color::Hex(0x6b4a2f)),
                needles = ColorFrom(t["leaves"], Color::Hex(0x2f5e3a));
    const Color snow = ColorFrom(t["snow"], needles);
    MeshBuilder b;
    b.Bar(Vec3(0), Vec3(0, height * 0.3f, 0), height * 0.035f, 5, trunk);
    for (int i = 0; i < tiers; ++i) {
        const float f = float(i) / float(tiers);
        const float radius = height * 0.26f * (1 - 0.7f * f) * dice.Range(0.9f, 1.1f);
        const float base = height * (0.2f + 0.62f * f);
        Spike(b, Vec3(0, base, 0), radius, height * 0.38f, 7,
              i + 1 == tiers ? snow : needles.Shaded(1 + 0.06f * float(i)), dice.Range(0, kPi));
    }
    b.BakeOcclusion(1.5f, 0.5f);
    return b.Finish();
}

/// A palm: a leaning trunk in rings and a crown of drooping fronds.
MeshData Palm(const Json& t, Dice& dice) {
    const float height = t["height"].FloatOr(7), lean = t["lean"].FloatOr(1.6f);
    const Color trunk = ColorFrom(t["trunk"], Color::Hex(0x8a6a48)),
                leaves = ColorFrom(t["leaves"], Color::Hex(0x3f8a3a));
    MeshBuilder b;
    const int rings = 6;
    Vec3 from(0);
    for (int i = 1; i <= rings; ++i) {
        const float f = float(i) / float(rings);
        const Vec3 to(lean * f * f, height * f, 0);
        b.Bar(from, to, height * 0.03f * (1.2f - 0.4f * f), 5, i % 2 ? trunk : trunk.Shaded(0.85f));
        from = to;
    }
    const int fronds = 7;
    for (int i = 0; i < fronds; ++i) {
        const float a = 2 * kPi * (float(i) + dice.Range(-0.2f, 0.2f)) / float(fronds);
        const Vec3 out(std::cos(a), 0, std::sin(a)), side = Vec3(-out.z, 0, out.x);
        const float reach = height * dice.Range(0.38f, 0.48f);
        const Vec3 mid = from + out * reach * 0.55f + kUp * (height * 0.08f);
        const Vec3 tip = from + out * reach - kUp * (height * 0.12f);
        const Color c = i % 2 ? leaves : leaves.Shaded(0.85f);
        b.Facing(from, mid + side * (height * 0.07f), mid - side * (height * 0.07f), kUp, c);
        b.Facing(mid + side * (height * 0.07f), tip, mid - side * (height * 0.07f), kUp, c);
        b.Facing(from, mid - side * (height * 0.07f), mid + side * (height * 0.07f), -kUp, c.Shaded(0.7f));
        b.Facing(mid + side * (height * 0.07f), mid - side * (height * 0.07f), tip, -kUp, c.Shaded(0.7f));
    }
    b.BakeOcclusion(1.2f, 0.4f);
    return b.Finish();
}

/// A bare tree: a trunk that forks twice.
MeshData Snag(const Json& t, Dice& dice) {
    const float height = t["height"].FloatOr(4);
    const Color wood = ColorFrom(t["trunk"], Color::Hex(0x7a5a42));
    MeshBuilder b;
    const Vec3 fork(dice.Range(-0.3f, 0.3f), height * 0.5f, 0);
    b.Bar(Vec3(0), fork, height * 0.05f, 5, wood);
    for (int i = 0; i < 3; ++i) {
        const float a = 2 * kPi * float(i) / 3 + dice.Range(0, 0.8f);
        const Vec3 end =
            fork + Vec3(std::cos(a) * height * 0.3f, height * dice.Range(0.3f, 0.5f), std::sin(a) * height * 0.3f);
        b.Bar(fork, end, height * 0.03f, 4, wood.Shaded(0.9f));
        const Vec3 twig =
            end + Vec3(std::cos(a + 1) * height * 0.15f, height * 0.12f, std::sin(a + 1) * height * 0.15f);
        b.Bar(end, twig, height * 0.015f, 3, wood.Shaded(0.8f));
    }
    return b.Finish();
}

/// A tuft of blades, of grass or reeds.
MeshData Tuft(const Json& t, Dice& dice) {
    const float height = t["height"].FloatOr(0.9f);
    const Color leaves = ColorFrom(t["leaves"], Color::Hex(0x8aa048));
    MeshBuilder b;
    for (int i = 0; i < 8; ++i) {
        const float a = 2 * kPi * float(i) / 8 + dice.Range(0, 0.5f), r = dice.Range(0.1f, 0.35f);
        const Vec3 foot(std::cos(a) * r, 0, std::sin(a) * r), out(std::cos(a), 0, std::sin(a));
        const Vec3 side(-out.z * 0.08f, 0, out.x * 0.08f);
        const Vec3 tip = foot + out * (height * 0.5f) + kUp * (height * dice.Range(0.7f, 1.1f));
        const Color c = i % 2 ? leaves : leaves.Shaded(0.82f);
        b.Triangle(foot - side, foot + side, tip, c);
        b.Triangle(foot + side, foot - side, tip, c);
    }
    return b.Finish();
}

/// A stack of rounded stones, narrowest in the middle, like a weathered pillar.
MeshData Hoodoo(const Json& t, Dice& dice) {
    const float height = t["height"].FloatOr(6);
    const Bands bands(t["bands"]);
    MeshBuilder b;
    const int stones = 4, sides = 7;
    float y = 0;
    for (int s = 0; s < stones; ++s) {
        const float f = float(s) / float(stones);
        const float r = height * (s + 1 == stones ? 0.22f : 0.18f - 0.05f * f) * dice.Range(0.85f, 1.1f);
        const float h = height / float(stones);
        const Color c = bands.At(f);
        const float turn = dice.Range(0, kPi);
        std::vector<Vec3> low, mid, high;
        for (int i = 0; i < sides; ++i) {
            const float a = turn + 2 * kPi * float(i) / float(sides);
            const Vec3 d(std::cos(a), 0, std::sin(a));
            low.push_back(Vec3(0, y, 0) + d * (r * 0.8f));
            mid.push_back(Vec3(0, y + h * 0.5f, 0) + d * r);
            high.push_back(Vec3(0, y + h, 0) + d * (r * 0.75f));
        }
        b.Loft({low, mid, high}, std::vector<Color>(sides, c));
        b.Polygon(high, kUp, c.Shaded(1.1f));
        y += h;
    }
    b.BakeOcclusion(1.5f, 0.4f);
    return b.Finish();
}

/// A wide floor with gentle swells that rises into a rim at its edge, so that it closes the view all round.
MeshData Floor(const Json& t) {
    const float size = t["size"].FloatOr(1600), swell = t["swell"].FloatOr(3), rim = t["rim"].FloatOr(0);
    const int cells = std::max(2, t["cells"].IntOr(36));
    const Bands bands(t["bands"]);
    auto at = [&](int i, int j) {
        const float x = (float(i) / float(cells) - 0.5f) * size, z = (float(j) / float(cells) - 0.5f) * size;
        const float edge = Clamp01((std::sqrt(x * x + z * z) / (size / 2) - 0.55f) / 0.45f);
        float y =
            swell * Noise(Vec3(x * 0.012f, z * 0.012f, 0.4f)) + swell * 0.35f * Noise(Vec3(x * 0.05f, z * 0.05f, 2.1f));
        y += rim * edge * edge * (0.7f + 0.3f * Noise(Vec3(x * 0.01f, 3.3f, z * 0.01f)));
        return Vec3(x, y, z);
    };
    const float top = swell + rim;
    MeshBuilder b;
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            const Vec3 p00 = at(i, j), p10 = at(i + 1, j), p01 = at(i, j + 1), p11 = at(i + 1, j + 1);
            for (const auto& [a, c, d] : {std::tuple{p00, p01, p11}, std::tuple{p00, p11, p10}}) {
                const Vec3 mid = (a + c + d) / 3.0f;
                const float f = Clamp01((mid.y + swell) / (top + swell) + 0.15f * Noise(mid * 0.03f));
                b.Facing(a, c, d, kUp, bands.At(f));
            }
        }
    }
    b.Mottle(0.05f, 0.05f);
    return b.Finish();
}

MeshData Shape(const std::string& kind, const Json& t, float seed) {
    Dice dice(std::uint64_t(seed * 977) + 3);
    if (kind == "mound") return Mound(t, seed);
    if (kind == "pine") return Pine(t, dice);
    if (kind == "palm") return Palm(t, dice);
    if (kind == "snag") return Snag(t, dice);
    if (kind == "tuft") return Tuft(t, dice);
    if (kind == "hoodoo") return Hoodoo(t, dice);
    if (kind == "floor") return Floor(t);
    throw Error("there is no kind of shape \"{}\"", kind);
}

Json Renderer(const std::string& mesh, bool detail, bool collide) {
    Json renderer = Json::Object({{"mesh", Json(mesh)}});
    if (detail) renderer.Set("detail", Json(true));
    Json components = Json::Object({{"MeshRenderer", renderer}});
    if (collide) components.Set("MeshCollider", Json::Object({{"mesh", Json(mesh)}}));
    return components;
}

/// Scatters copies of a shape: on a ring between two distances (`ring`), or over a square (`area`), kept clear
/// of the middle by `clear`, each turned and scaled at random and facing the middle when `faceIn`.
void Scatter(Json& land, const Json& rule, const std::string& mesh, const std::string& name, bool detail, bool collide,
             float ground, Dice& dice) {
    const int count = rule["count"].IntOr(10);
    const Vec2 scale = rule["scale"].IsNull() ? Vec2(1) : rule["scale"].AsVec2();
    const float lift = rule["lift"].FloatOr(0), clear = rule["clear"].FloatOr(0);
    for (int i = 0; i < count; ++i) {
        Vec3 at;
        float yaw = dice.Range(0, 360);
        if (rule.Has("ring")) {
            const Vec2 ring = rule["ring"].AsVec2();
            const float a = 2 * kPi * (float(i) + dice.Range(-0.3f, 0.3f)) / float(count) + rule["turn"].FloatOr(0);
            const float distance = dice.Range(ring.x, ring.y);
            at = Vec3(std::cos(a) * distance, 0, std::sin(a) * distance);
            if (rule["faceIn"].BoolOr(false)) yaw = Degrees(-a) + 90;
        } else {
            const float half = rule["area"].FloatOr(200);
            do {
                at = Vec3(dice.Range(-half, half), 0, dice.Range(-half, half));
            } while (std::abs(at.x) < clear && std::abs(at.z) < clear);
        }
        at.y = ground + lift;
        const float s = dice.Range(scale.x, scale.y);
        land.Push(Json::Object({{"name", Json(fmt::format("{}{}", name, i + 1))},
                                {"position", Json(at)},
                                {"rotation", Json(Vec3(0, yaw, 0))},
                                {"scale", Json(s)},
                                {"components", Renderer(mesh, detail, collide)}}));
    }
}

/// One world's scene, and its meshes in its bundle.
Json WorldScene(Output& out, const std::string& bundle, const std::string& name, const Json& t,
                const std::set<std::string>& decor) {
    Json objects = SunAndSky(t);
    const float ground = t["groundLevel"].FloatOr(-40);
    Json land = Json::Array();
    Dice dice(std::uint64_t(t["seed"].IntOr(1)));
    int n = 0;
    for (const std::string& shapeName : t["shapes"].Keys()) {
        const Json& shape = t["shapes"][shapeName];
        const std::string kind = shape["kind"].AsText();
        const int variants = std::max(1, shape["variants"].IntOr(1));
        for (int v = 0; v < variants; ++v) {
            const std::string id =
                fmt::format("{}:Meshes/{}{}", bundle, shapeName, variants > 1 ? std::to_string(v + 1) : "");
            out.AddMesh(id, Shape(kind, shape, float(++n) * 1.37f));
            if (v == 0 && decor.contains(shapeName)) {
                // For the editor to place beside any level's road, named as the records name it.
                out.AddJson("items:Decor/" + shapeName,
                            Json::Object({{"name", Json(shapeName)},
                                          {"static", Json(true)},
                                          {"layer", Json("Scenery")},
                                          {"components", Renderer(id, shape["detail"].BoolOr(false), true)}}));
            }
            Json rule = shape["place"];
            if (rule.IsNull()) continue;
            if (variants > 1) rule.Set("count", Json((rule["count"].IntOr(10) + variants - 1 - v) / variants));
            const std::string objectName = variants > 1 ? shapeName + char('A' + v) : shapeName;
            Scatter(land, rule, id, objectName, shape["detail"].BoolOr(false), kind == "floor", ground, dice);
        }
    }
    if (const Json& sea = t["sea"]; !sea.IsNull()) {
        // Water is a floor too: a car that falls lands in it as on the ground.
        const std::string id = bundle + ":Meshes/Sea";
        out.AddMesh(id, Floor(sea));
        land.Push(Json::Object({{"name", Json("Sea")},
                                {"position", Json(Vec3(0, ground + sea["lift"].FloatOr(0), 0))},
                                {"components", Renderer(id, false, true)}}));
    }
    // Beneath everything, under the bootstrap, so that the environment's context mediates them.
    land.Push(EnvironmentThemeObject(name, name));
    land.Push(Json::Object(
        {{"name", Json("FailPlane")},
         {"position", Json(Vec3(0, t["failLevel"].FloatOr(-32), 0))},
         {"components", Json::Object({{"FailPlane", Json::Object()},
                                      {"BoxCollider", Json::Object({{"isTrigger", Json(true)},
                                                                    {"size", Json(Vec3(4000, 4, 4000))}})}})}}));
    // The fall detector, switched off: the fail plane above is what ends a fall.
    land.Push(
        Json::Object({{"name", Json("FallController")},
                      {"components", Json::Object({{"FallController", Json::Object({{"enabled", Json(false)}})}})}}));
    objects.Push(Json::Object({{"name", Json(name)},
                               {"static", Json(true)},
                               {"components", Json::Object({{"EnvironmentBootstrap", Json::Object()}})},
                               {"children", land}}));
    return Json::Object({{"objects", objects}});
}

/// For developers, "Scenes/<Scene>View" in the resources: the world with the start line, a few road pieces on from it
/// and a camera. The world's theme dresses them as it dresses a level.
Json ViewScene(Json scene, const Json& view) {
    Json& objects = scene.Member("objects");
    float z = view["lineLength"].FloatOr(16);
    objects.Push(Json::Object({{"name", Json("StartLine")}, {"include", Json("items:Props/StartLine")}}));
    for (const Json& piece : view["road"].Items()) {
        const std::string& kind = piece.Items().at(0).AsText();
        objects.Push(Json::Object({{"name", Json(fmt::format("Road_{}(PivotFix)", kind))},
                                   {"include", Json("items:Road/" + kind)},
                                   {"position", Json(Vec3(0, 0, z))}}));
        z += piece.Items().at(1).AsFloat();
    }
    int n = 0;
    for (const Json& camera : view["cameras"].Items()) {
        objects.Push(Json::Object(
            {{"name", Json(fmt::format("ViewCamera{}", ++n))},
             {"position", camera["position"]},
             {"rotation", camera["rotation"]},
             {"components", Json::Object({{"Camera", Json::Object({{"fieldOfView", Json(55.0f)},
                                                                   {"farClip", Json(1200.0f)},
                                                                   {"depth", Json(n)},
                                                                   {"viewport", camera["viewport"]}})}})}}));
    }
    return scene;
}

/// The editor's valley set: "items:Decor/ValleySet", an empty group that level records rebuild the parts under, and
/// "items:Editor/ValleySet", the same group with its parts, which the editor spawns whole. Both bear one name, so
/// that a saved valley set comes back as it was.
void BakeValley(Output& out, const Json& t) {
    out.AddMesh("items:Decor/Meshes/ValleyGroundNew", Floor(t["floor"]));
    out.AddJson("items:Decor/ValleyGroundNew",
                Json::Object({{"name", Json("ValleyGroundNew")},
                              {"static", Json(true)},
                              {"layer", Json("Scenery")},
                              {"components", Renderer("items:Decor/Meshes/ValleyGroundNew", false, true)}}));
    out.AddJson("items:Decor/ValleySet", Json::Object({{"name", Json("ValleySet")}, {"static", Json(true)}}));
    Json parts = Json::Array(
        {Json::Object({{"name", Json("ValleyGroundNew")}, {"include", Json("items:Decor/ValleyGroundNew")}})});
    Dice dice(17);
    for (const Json& part : t["parts"].Items()) {
        const std::string& name = part["name"].AsText();
        const float step = std::max(1.0f, part["step"].FloatOr(50));
        for (const Json& row : part["rows"].Items()) {
            for (float z = part["from"].FloatOr(0); z <= part["to"].FloatOr(0); z += step) {
                const Vec3 at(row.AsFloat() + dice.Range(-8, 8), part["lift"].FloatOr(0),
                              z + dice.Range(-0.2f, 0.2f) * step);
                parts.Push(Json::Object({{"name", Json(name)},
                                         {"include", Json("items:Decor/" + name)},
                                         {"position", Json(at)},
                                         {"rotation", Json(Vec3(0, dice.Range(0, 360), 0))},
                                         {"scale", Json(part["scale"].FloatOr(1) * dice.Range(0.8f, 1.2f))}}));
            }
        }
    }
    out.AddJson(
        "items:Editor/ValleySet",
        Json::Object(
            {{"name", Json("ValleySet")}, {"static", Json(true)}, {"position", t["position"]}, {"children", parts}}));
}

/// "items:Decor/ValleySeparate": a valley section whose floor is a part that goes where the level is built, in the
/// editor as in the game. Its walls bear names that no decor bears, so that a saved section builds them once.
void BakeValleySection(Output& out, const Json& t, const Json& valley) {
    const float apart = t["apart"].FloatOr(100), wall = t["wallScale"].FloatOr(1.6f);
    const float floorScale = t["floorSize"].FloatOr(130) / std::max(1.0f, valley["floor"]["size"].FloatOr(520));
    auto part = [](const std::string& name, const std::string& include, Vec3 at, float yaw, float scale) {
        return Json::Object({{"name", Json(name)},
                             {"include", Json(include)},
                             {"position", Json(at)},
                             {"rotation", Json(Vec3(0, yaw, 0))},
                             {"scale", Json(scale)}});
    };
    out.AddJson(
        "items:Decor/ValleySeparate",
        Json::Object(
            {{"name", Json("ValleySeparate")},
             {"static", Json(true)},
             {"components",
              Json::Object({{"SeperatedEnviroments",
                             Json::Object({{"currentEnvironmentParts", Json::Array({Json("SectionFloor")})}})}})},
             {"children",
              Json::Array({part("SectionFloor", "items:Decor/ValleyGroundNew", Vec3(0), 0, floorScale),
                           part("SectionWallLeft", "items:Decor/Cliff", Vec3(-apart / 2, -1, 0), 90, wall),
                           part("SectionWallRight", "items:Decor/Cliff", Vec3(apart / 2, -1, 0), -90, wall)})}}));
}

void BakeWorlds(Output& out) {
    const Json tuning = out.ReadJson("Recipes/Worlds.json");
    std::set<std::string> decor;
    for (const Json& name : tuning["decor"].Items()) decor.insert(name.AsText());
    BakeValley(out, tuning["valley"]);
    BakeValleySection(out, tuning["valleySection"], tuning["valley"]);
    for (const Json& theme : tuning["roadThemes"].Items()) {
        const std::vector<Color> tint(4, theme.Items().at(1).AsColor());
        out.AddPicture("items:Road/Themes/" + theme.Items().at(0).AsText(), 2, 2, tint);
    }
    const Json& worlds = tuning["worlds"];
    for (const std::string& bundle : worlds.Keys()) {
        const Json& world = worlds[bundle];
        const std::string name = world["scene"].AsText();
        const Json scene = WorldScene(out, bundle, name, world, decor);
        out.AddJson(bundle + ":" + name, scene, ".scene.json");
        out.AddJson("Scenes/" + name + "View", ViewScene(scene, tuning["view"]), ".scene.json");
    }
}

const Recipe kWorlds("worlds", BakeWorlds);

}  // namespace
}  // namespace dustline::bake

// The road sets that levels are built from: every piece a template with its mesh, its collider and its connection
// point "Tip", exactly where the next piece's origin goes. A piece starts at its origin heading along +z with the
// driven surface's middle at y = 0, and ends level, so that any piece joins any other of the width it ends at, and
// a piece scaled by -1 in x (a left-hand curve) joins as well: every cross-section is symmetric.
//
// The newer set ("(PivotFix)" in every name) is listed in the order that the road generator indexes it; the older
// set is modelled ten times too large and scaled down by its template, as levels of that family expect.

#include <fmt/format.h>

#include <functional>
#include <string>

#include "bake/Recipe.h"
#include "bake/recipes/RoadStyle.h"
#include "engine/core/Log.h"

namespace dustline::bake {
namespace {

enum class Base { Rock, Columns };
enum class Extra { None, Ramp, Cross, Tee };

/// What a piece is: its centre line, its width along it and what it stands on.
struct PiecePlan {
    std::string kind;    // its name without the family's marks
    double length = 20;  // m, along the centre line seen from above
    double turn = 0;     // degrees to the right
    double rise = 0;     // m, from its start to its end
    /// How the height runs from 0 to 1 over the piece, level at both ends.
    std::function<double(double)> climb;
    float width0 = 7, width1 = 7;
    float rough = 0;  // m, of the bumps in the surface
    Base base = Base::Rock;
    Extra extra = Extra::None;
};

/// Where the slope is steepest: an eased straight climb when `peak` is negative, else a slope that grows to its
/// steepest at `peak` (0 to 1) and falls back to level by the end.
std::function<double(double)> Climb(double peak, double ease = 0.25) {
    if (peak < 0) {
        return [ease](double t) {
            const double total = 1 - ease;
            if (t < ease) return t * t / (2 * ease) / total;
            if (t > 1 - ease) return (total - (1 - t) * (1 - t) / (2 * ease)) / total;
            return (ease / 2 + (t - ease)) / total;
        };
    }
    return [peak](double t) {
        if (t < peak) return t * t / peak;
        const double after = t - peak;
        return (peak / 2 + after - after * after / (2 * (1 - peak))) * 2;
    };
}

/// A table-top jump: a steepening kicker up to a sharp lip, a flat top and an eased landing.
std::function<double(double)> TableTop() {
    return [](double t) {
        if (t < 0.15) return 0.0;
        if (t < 0.4) return std::pow((t - 0.15) / 0.25, 2);
        if (t < 0.55) return 1.0;
        if (t < 0.85) return 1 - double(SmoothStep(0.55f, 0.85f, float(t)));
        return 0.0;
    };
}

struct CentrePoint {
    Vec3 position;
    Vec3 forward;  // along the road, tilted with its slope
    Vec3 heading;  // the same, level
};

CentrePoint CentreAt(const PiecePlan& plan, double s) {
    const double t = plan.length > 0 ? s / plan.length : 0;
    auto height = [&](double u) { return plan.climb ? plan.rise * plan.climb(std::clamp(u, 0.0, 1.0)) : 0.0; };
    double x = 0, z = s, hx = 0, hz = 1;
    if (plan.turn != 0) {
        const double angle = plan.turn * kPi / 180, radius = plan.length / angle, a = s / radius;
        x = radius * (1 - std::cos(a));
        z = radius * std::sin(a);
        hx = std::sin(a);
        hz = std::cos(a);
    }
    // Pieces end level, so that the next one meets no kink.
    double slope = 0;
    if (t > 1e-9 && t < 1 - 1e-9) {
        const double dt = 1e-4;
        slope = (height(t + dt) - height(t - dt)) / (2 * dt * plan.length);
    }
    CentrePoint point;
    point.position = Vec3(float(x), float(height(t)), float(z));
    point.heading = Vec3(float(hx), 0, float(hz));
    point.forward = Normalized(Vec3(float(hx), float(slope), float(hz)));
    return point;
}

float WidthAt(const PiecePlan& plan, float t) {
    return plan.width0 + (plan.width1 - plan.width0) * SmoothStep(0, 1, t);
}

/// Sweeps the road and its rock along a straight or curved leg; `distant`, in fewer and plainer sections.
void SweepLeg(MeshBuilder& builder, MeshBuilder& base, const RoadStyle& style, const PiecePlan& plan, const Mat4& place,
              float stepLength, bool distant) {
    const double degrees = std::abs(plan.turn);
    const int steps =
        std::max({1, int(std::ceil(plan.length / stepLength)), int(std::ceil(degrees / (distant ? 15 : 6)))});
    std::vector<std::vector<Vec3>> road, rock;
    std::vector<Color> roadColors, rockColors;
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        const CentrePoint c = CentreAt(plan, plan.length * double(i) / double(steps));
        const Vec3 origin = TransformPoint(place, c.position);
        const Vec3 forward = Normalized(TransformVector(place, c.forward));
        const Vec3 right = Normalized(glm::cross(kUp, forward));
        const Vec3 up = glm::cross(forward, right);
        const float half = WidthAt(plan, t) / 2;
        const float distance = float(plan.length) * t;
        // Bumps fade out at both ends, where the next piece must meet this one exactly.
        const float fade = i == 0 || i == steps ? 0 : std::sin(kPi * t);

        std::vector<ProfilePoint> profile = distant ? style.PlainProfile(half) : style.Profile(half);
        std::vector<Vec3>& ring = road.emplace_back();
        for (std::size_t k = 0; k < profile.size(); ++k) {
            Vec2 at = profile[k].at;
            if (k < RoadStyle::kTopPoints && plan.rough > 0 && !distant)
                at.y += plan.rough * fade * Noise(Vec3(at.x * 0.45f, distance * 0.45f, 3.3f));
            ring.push_back(origin + right * at.x + up * at.y);
        }
        if (roadColors.empty()) {
            for (const ProfilePoint& p : profile) roadColors.push_back(p.color);
            if (plan.rough > 0 && !distant) roadColors[3] = roadColors[7] = style.bottom;  // stony tracks
        }
        if (plan.base == Base::Rock) {
            std::vector<ProfilePoint> stone = style.Rock(t, distance, 0, half);
            std::vector<Vec3>& below = rock.emplace_back();
            // The rock hangs straight down, however the road above it tilts.
            for (const ProfilePoint& p : stone) below.push_back(origin + right * p.at.x + kUp * p.at.y);
            if (rockColors.empty()) {
                for (const ProfilePoint& p : stone) rockColors.push_back(p.color);
            }
        }
    }
    builder.Loft(road, roadColors);
    const Vec3 startForward = Normalized(TransformVector(place, CentreAt(plan, 0).forward));
    const Vec3 endForward = Normalized(TransformVector(place, CentreAt(plan, plan.length).forward));
    builder.Polygon(road.front(), -startForward, style.bottom);
    builder.Polygon(road.back(), endForward, style.bottom);
    if (!rock.empty()) base.Loft(rock, rockColors);
}

/// Columns under a bridge: a pier with its cap and foot, a cross-beam under the slab, and posts and rails.
void AddBridge(MeshBuilder& builder, const RoadStyle& style, const PiecePlan& plan, const Json& tuning, bool distant) {
    const float spacing = tuning["pierSpacing"].FloatOr(10), depth = tuning["pierDepth"].FloatOr(30);
    const float radius = tuning["pierRadius"].FloatOr(0.8f);
    const Color stone = ColorFrom(tuning["pier"], style.rock), dark = ColorFrom(tuning["pierDark"], style.rockDark);
    const Color wood = ColorFrom(tuning["rail"], Color::Hex(0x8a5a34));
    const float half = plan.width0 / 2 + style.edgeWear;
    const float length = float(plan.length);
    for (float z = spacing / 2; z < length; z += spacing) {
        const float top = -style.thickness;
        builder.Box(Vec3(0, top - 0.35f, z), Vec3(half - 0.2f, 0.35f, 0.55f), dark);
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (half - 1.2f);
            builder.Box(Vec3(x, top - 0.85f, z), Vec3(radius + 0.25f, 0.2f, radius + 0.25f), stone);
            builder.Bar(Vec3(x, top - 0.7f, z), Vec3(x, top - depth, z), radius, 6, stone);
            builder.Box(Vec3(x, top - depth + 0.6f, z), Vec3(radius + 0.5f, 0.6f, radius + 0.5f), dark);
        }
    }
    if (distant) return;
    // Posts along both edges, with a rail between them.
    const float postStep = tuning["postSpacing"].FloatOr(2.5f);
    const int posts = std::max(2, int(std::round(length / postStep)) + 1);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (half - 0.12f);
        for (int i = 0; i < posts; ++i) {
            const float z = 0.3f + (length - 0.6f) * float(i) / float(posts - 1);
            builder.Box(Vec3(x, 0.2f, z), Vec3(0.09f, 0.55f, 0.09f), wood);
        }
        builder.Bar(Vec3(x, 0.62f, 0.3f), Vec3(x, 0.62f, length - 0.3f), 0.06f, 4, wood.Shaded(1.1f));
    }
}

struct Connection {
    std::string name;
    Vec3 position;
    float yaw;  // degrees
};

struct BuiltPiece {
    MeshData road;  // the driven surface and its slab: the piece's first renderer, whose box places coins
    MeshData base;  // the rock or the bridge beneath
    std::vector<Connection> tips;
};

BuiltPiece BuildPiece(const RoadStyle& style, const PiecePlan& plan, const Json& tuning, const Json& bridge,
                      bool distant = false) {
    MeshBuilder builder, base;
    const float step = style.step * (distant ? 3 : 1);
    const float fine = plan.climb && plan.rough == 0 && plan.rise != 0 ? step * 0.5f : step;
    BuiltPiece built;
    if (plan.extra == Extra::Cross || plan.extra == Extra::Tee) {
        // A square of road where two roads cross; the side roads start inside the main one.
        const float half = plan.width0 / 2, length = float(plan.length), middle = length / 2;
        PiecePlan main = plan;
        main.extra = Extra::None;
        if (plan.extra == Extra::Tee) main.length = middle + half + style.edgeWear;
        SweepLeg(builder, base, style, main, Mat4(1), step, distant);
        PiecePlan arm = main;
        arm.length = middle - (half - 0.6f);
        for (float side : {1.0f, -1.0f}) {
            Mat4 place = ComposeMatrix(Vec3(side * (half - 0.6f), 0, middle), FromEuler(Vec3(0, side * 90, 0)));
            SweepLeg(builder, base, style, arm, place, step, distant);
        }
        built.tips = {{"TipRight", Vec3(middle, 0, middle), 90}, {"TipLeft", Vec3(-middle, 0, middle), 270}};
        if (plan.extra == Extra::Cross) {
            built.tips.push_back({"TipFront", Vec3(0, 0, length), 0});
            built.tips.push_back({"Tip", Vec3(0, 0, length), 0});
        } else {
            built.tips.push_back({"Tip", Vec3(middle, 0, middle), 90});
        }
    } else {
        SweepLeg(builder, base, style, plan, Mat4(1), fine, distant);
        const CentrePoint end = CentreAt(plan, plan.length);
        built.tips.push_back({"Tip", end.position, float(plan.turn)});
    }
    if (plan.base == Base::Columns) AddBridge(base, style, plan, bridge, distant);
    for (MeshBuilder* part : {&builder, &base}) {
        part->Mottle(0.06f, 0.4f);
        part->BakeOcclusion(style.occlusionDistance, style.occlusionStrength);
    }
    built.road = builder.Finish();
    built.base = base.Finish();
    if (plan.extra == Extra::Ramp) {
        MeshData ramp = BuildRamp(style, tuning, ColorFrom(tuning["colors"]["ramp"], Color::Hex(0xb98a55)),
                                  ColorFrom(tuning["colors"]["rampSide"], Color::Hex(0x8f6a45)));
        const float at = float(plan.length) / 2 - tuning["rampLength"].FloatOr(8) / 2;
        built.road.Append(ramp, ComposeMatrix(Vec3(0, 0, at)));
    }
    return built;
}

/// The newer set in the road generator's order: each width's straights and climbs, the rough straight, each width's
/// right-hand curves, the two narrowing widths (each with its widening straight), then pieces of other sizes.
std::vector<PiecePlan> NewSet(const Json& t) {
    const Json& widths = t["widths"];
    const float wide = widths["Wide"].FloatOr(9.5f), normal = widths["Normal"].FloatOr(7.5f);
    const float narrow = widths["Narrow"].FloatOr(5.5f);
    const double straight = t["straightLength"].FloatOr(20), climb = t["climbLength"].FloatOr(30);
    const double rise = t["climbRise"].FloatOr(5), curveAngle = t["curveAngle"].FloatOr(90);
    const double curveLength = t["curveRadius"].FloatOr(20) * Radians(float(curveAngle));
    const double bendLength = t["climbingCurveRadius"].FloatOr(26) * Radians(float(curveAngle));
    const double bendRise = t["climbingCurveRise"].FloatOr(4);
    const double concavePeak = t["concavePeak"].FloatOr(0.75f);

    // The slope of a climb: "Straight" eases in and out; a concave one steepens towards its end, a convex one is
    // steepest early. Descents are the same shapes run downhill.
    auto climbing = [&](std::string_view kind, PiecePlan plan) {
        const bool up = kind.starts_with("Up");
        plan.rise = (up ? 1 : -1) * (plan.turn != 0 ? bendRise : rise);
        const bool concave = kind.find("Concave") != std::string_view::npos;
        const bool convex = kind.find("Convex") != std::string_view::npos;
        const bool late = (concave && up) || (convex && !up);
        plan.climb = concave || convex ? Climb(late ? concavePeak : 1 - concavePeak) : Climb(-1);
        return plan;
    };
    auto make = [&](std::string kind, float w0, float w1) {
        PiecePlan plan;
        plan.kind = std::move(kind);
        plan.width0 = w0;
        plan.width1 = w1;
        return plan;
    };
    std::vector<PiecePlan> set;
    auto straightsAndClimbs = [&](std::string_view width, float w0, float w1) {
        for (std::string_view shape :
             {"DownStraight", "UpStraight", "Straight", "UpConcave", "DownConcave", "DownConvex", "UpConvex"}) {
            PiecePlan plan = make(fmt::format("{}{}", shape, width), w0, w1);
            plan.length = shape == "Straight" ? straight : climb;
            set.push_back(shape == "Straight" ? plan : climbing(shape, plan));
        }
    };
    auto curves = [&](std::string_view width, float w) {
        for (std::string_view shape :
             {"StraightRight", "UpRightConcave", "DownRightConcave", "DownRightConvex", "UpRightConvex"}) {
            PiecePlan plan = make(fmt::format("{}{}", shape, width), w, w);
            plan.turn = curveAngle;
            plan.length = shape == "StraightRight" ? curveLength : bendLength;
            set.push_back(shape == "StraightRight" ? plan : climbing(shape, plan));
        }
    };
    straightsAndClimbs("Wide", wide, wide);
    straightsAndClimbs("Normal", normal, normal);
    straightsAndClimbs("Narrow", narrow, narrow);
    PiecePlan rough = make("StraightRough", wide, wide);
    rough.length = straight;
    rough.rough = t["roughness"].FloatOr(0.12f);
    set.push_back(rough);
    curves("Wide", wide);
    curves("Normal", normal);
    curves("Narrow", narrow);
    straightsAndClimbs("ShrinkingWide", wide, normal);
    PiecePlan widening = make("StraightExpandingNormal", normal, wide);
    widening.length = straight;
    set.insert(set.end() - 4, widening);
    straightsAndClimbs("ShrinkingNormal", normal, narrow);
    widening = make("StraightExpandingNarrow", narrow, normal);
    widening.length = straight;
    set.insert(set.end() - 4, widening);

    // The free slots: other lengths, radii and angles, bridges, jumps, rough ground and intersections.
    for (const Json& extra : t["extraPieces"].Items()) {
        const std::string width = extra["width"].TextOr("Normal");
        const float w = widths[width].FloatOr(normal);
        PiecePlan plan = make(extra["kind"].AsText(), w, w);
        plan.length = extra["length"].FloatOr(float(straight));
        if (extra.Has("radius")) {
            plan.turn = extra["angle"].FloatOr(90);
            plan.length = extra["radius"].AsFloat() * Radians(float(plan.turn));
        }
        if (extra.Has("rise")) {
            plan.rise = extra["rise"].AsFloat();
            plan.climb = Climb(-1, 0.3);
        }
        if (extra["jump"].BoolOr(false)) {
            plan.rise = extra["jumpHeight"].FloatOr(1.8f);
            plan.climb = TableTop();
        }
        plan.rough = extra["rough"].FloatOr(0);
        const std::string what = extra["type"].TextOr("");
        if (what == "bridge") plan.base = Base::Columns;
        if (what == "ramp") plan.extra = Extra::Ramp;
        if (what == "cross") plan.extra = Extra::Cross;
        if (what == "tee") plan.extra = Extra::Tee;
        set.push_back(plan);
    }
    return set;
}

/// The older set: a few plain pieces of the wide road.
std::vector<PiecePlan> OldSet(const Json& t) {
    const float wide = t["widths"]["Wide"].FloatOr(9.5f);
    std::vector<PiecePlan> set;
    for (const Json& piece : t["olderPieces"].Items()) {
        PiecePlan plan;
        plan.kind = piece["kind"].AsText();
        plan.width0 = plan.width1 = wide;
        plan.length = piece["length"].FloatOr(20);
        if (piece.Has("radius")) {
            plan.turn = piece["angle"].FloatOr(90);
            plan.length = piece["radius"].AsFloat() * Radians(float(plan.turn));
        }
        if (piece.Has("rise")) {
            plan.rise = piece["rise"].AsFloat();
            plan.climb = Climb(-1);
        }
        if (piece["type"].TextOr("") == "ramp") plan.extra = Extra::Ramp;
        set.push_back(plan);
    }
    return set;
}

Json Vector(Vec3 v) { return Json::Array({Json(v.x), Json(v.y), Json(v.z)}); }

/// A connection point, with an arrow long enough (in m) to read from the editor's camera.
Json TipObject(const Connection& tip, float scale) {
    return Json::Object(
        {{"name", Json(tip.name)},
         {"position", Vector(tip.position * scale)},
         {"rotation", Vector(Vec3(0, tip.yaw, 0))},
         {"components", Json::Object({{"RoadConnectionGizmo", Json::Object({{"arrowHeadLength", Json(2.0f)}})}})}});
}

/// A piece's template: the root carries the tag and the piece's components, "Model" the road, "Base" what it stands
/// on, and the connection points follow.
Json PieceTemplate(const std::string& name, const std::string& mesh, const PiecePlan& plan,
                   const std::vector<Connection>& tips, bool newer, float scale) {
    Json root =
        Json::Object({{"name", Json(name)}, {"tag", Json("Road")}, {"layer", Json("Road")}, {"static", Json(true)}});
    if (scale != 1) root.Set("scale", Json(1 / scale));
    // The piece notes the car's touch, through a box over its road from end to end.
    const float wide =
        std::max(plan.width0, plan.width1) + float(plan.length * std::abs(std::sin(plan.turn * kPi / 180)));
    const float high = float(std::abs(plan.rise)) + 4;
    Json components = Json::Object(
        {{"RoadPieces", Json::Object()},
         {"Road", Json::Object()},
         {"BoxCollider",
          Json::Object({{"isTrigger", Json(true)},
                        {"size", Json(Vec3(wide, high, float(plan.length)))},
                        {"center", Json(Vec3(0, float(plan.rise) / 2 + 1.5f, float(plan.length) / 2))}})}});
    Json model =
        Json::Object({{"MeshRenderer", Json::Object({{"mesh", Json(mesh)}, {"distantMesh", Json(mesh + "Far")}})},
                      {"MeshCollider", Json::Object({{"mesh", Json(mesh)}})}});
    if (plan.turn != 0) {
        if (newer) {
            model.Set("CurvedRoads", Json::Object({{"isNewPivot", Json(true)}}));
        } else {
            components.Set("CurvedRoads", Json::Object({{"turnedObject", Json("Model")}, {"tipPoint", Json("Tip")}}));
        }
    }
    if (plan.extra == Extra::Cross || plan.extra == Extra::Tee)
        components.Set("IntersectionRoads", Json::Object({{"arrowToShowTip", Json("items:Props/ExitArrow")}}));
    if (plan.extra == Extra::Ramp || (plan.climb && plan.extra == Extra::None && plan.kind.find("Jump") == 0))
        components.Set("RampGizmo", Json::Object({{"size", Json(3.0f)}}));
    root.Set("components", components);
    Json children = Json::Array({Json::Object({{"name", Json("Model")}, {"components", model}})});
    children.Push(Json::Object(
        {{"name", Json("Base")},
         {"components", Json::Object({{"MeshRenderer", Json::Object({{"mesh", Json(mesh + "Base")},
                                                                     {"distantMesh", Json(mesh + "BaseFar")}})},
                                      {"MeshCollider", Json::Object({{"mesh", Json(mesh + "Base")}})}})}}));
    for (const Connection& tip : tips) children.Push(TipObject(tip, scale));
    if (plan.extra == Extra::Cross || plan.extra == Extra::Tee)
        children.Push(Json::Object(
            {{"name", Json("ArrowSpawnPoint")}, {"position", Vector(Vec3(0, 4, float(plan.length) / 2))}}));
    root.Set("children", children);
    return root;
}

/// A developer's scene that shows the kit: a road from the start line to the finish chained as the editor chains
/// it (a name starting with "-" is mirrored), coins and a checkpoint on it, and every piece of the newer set
/// standing alone in rows beside it.
Json Showcase(const Json& t, const std::vector<PiecePlan>& set, const std::vector<BuiltPiece>& built,
              const Json& light) {
    Json objects = light;
    auto find = [&](std::string_view kind) -> std::size_t {
        for (std::size_t i = 0; i < set.size(); ++i) {
            if (set[i].kind == kind) return i;
        }
        throw Error("the show road names \"{}\", which the set lacks", kind);
    };
    auto pose = [](Json object, Vec3 at, float yaw, float mirror) {
        object.Set("position", Vector(at));
        if (yaw != 0) object.Set("rotation", Vector(Vec3(0, yaw, 0)));
        if (mirror < 0) object.Set("scale", Vector(Vec3(-1, 1, 1)));
        return object;
    };
    // The level: its lines, "Road" with the pieces alone, and "Items" with what lies on them.
    Json level = Json::Array(), road = Json::Array(), items = Json::Array();
    const Vec3 start = t["start"].AsVec3();
    level.Push(
        pose(Json::Object({{"name", Json("StartLine")}, {"include", Json("items:Props/StartLine")}}), start, 0, 1));
    Vec3 at = start + kForward * t["lineLength"].FloatOr(16);
    float yaw = 0;
    int count = 0;
    for (const Json& entry : t["road"].Items()) {
        std::string kind = entry.AsText();
        const float mirror = kind.starts_with('-') ? -1 : 1;
        if (mirror < 0) kind.erase(0, 1);
        const std::size_t i = find(kind);
        const Quat turn = FromEuler(Vec3(0, yaw, 0));
        const std::string name = fmt::format("Road_{}(PivotFix)", kind);
        road.Push(pose(Json::Object({{"name", Json(name)}, {"include", Json("items:Road/" + kind)}}), at, yaw, mirror));
        // A coin over the middle of every other piece, and a checkpoint on the sixth.
        const CentrePoint middle = CentreAt(set[i], set[i].length / 2);
        const Vec3 mid = at + turn * (middle.position * Vec3(mirror, 1, 1));
        if (++count % 2 == 0)
            items.Push(Json::Object({{"name", Json("Coin")},
                                     {"include", Json("items:Props/Coin")},
                                     {"position", Vector(mid + kUp * 1.3f)},
                                     {"rotation", Vector(Vec3(0, yaw, 0))}}));
        if (count == 6)
            items.Push(Json::Object({{"name", Json("CheckPoint")},
                                     {"include", Json("items:Props/CheckPoint")},
                                     {"position", Vector(mid + kUp * 0.05f)},
                                     {"rotation", Vector(Vec3(90, yaw, 0))}}));
        const Connection& tip = built[i].tips.back();
        at += turn * (tip.position * Vec3(mirror, 1, 1));
        yaw += mirror * tip.yaw;
    }
    level.Push(pose(Json::Object({{"name", Json("FinishLine")}, {"include", Json("items:Props/FinishLine")}}), at,
                    yaw + 180, 1));
    level.Push(Json::Object({{"name", Json("Road")}, {"children", road}}));
    level.Push(Json::Object({{"name", Json("Items")}, {"children", items}}));
    // The buttons along the top put each road theme on the level, and lay the decor last saved by the level editor.
    const Json& themes = t["themes"];
    Json textures = Json::Array();
    for (const Json& theme : themes["road"].Items()) textures.Push(Json("items:Road/Themes/" + theme.AsText()));
    objects.Push(Json::Object(
        {{"name", Json("LevelRoot")},
         {"components",
          Json::Object({{"OptionalRoads",
                         Json::Object({{"optionalTextures", textures},
                                       {"newMountainTexture", Json("items:Road/Themes/" + themes["rock"].AsText())},
                                       {"defaultMountainTexture",
                                        Json("items:Road/Themes/" + themes["rockOfTheme1"].AsText())}})}})},
         {"children", level}}));
    // Named as the editor's root of the decor, whose name the saved decor's entries give as their parent's.
    objects.Push(Json::Object(
        {{"name", Json("EnvironmentRoot")},
         {"components", Json::Object({{"RandomEnvironmentSpawner",
                                       Json::Object({{"enabled", Json(false)},
                                                     {"envPieceList", Json("@items:Lists/Environment")}})}})}}));
    auto button = [](const std::string& text, Json onClick) {
        return Json::Object(
            {{"name", Json(text)},
             {"include", Json("Editor/EditorButton")},
             {"components", Json::Object({{"Button", Json::Object({{"onClick", std::move(onClick)}})}})},
             {"overrides",
              Json::Object(
                  {{"Label", Json::Object({{"components",
                                            Json::Object({{"Label", Json::Object({{"text", Json(text)}})}})}})}})}});
    };
    Json buttons = Json::Array();
    for (std::size_t i = 0; i < themes["road"].Size(); ++i) {
        buttons.Push(
            button(themes["road"].Items()[i].AsText() + " road",
                   Json::Object(
                       {{"handler", Json("SetTexture")}, {"argument", Json(int(i))}, {"target", Json("LevelRoot")}})));
    }
    buttons.Push(
        button("Saved decor", Json::Object({{"handler", Json("GetValues")}, {"target", Json("EnvironmentRoot")}})));
    const float width = float(buttons.Size()) * 208;
    objects.Push(Json::Object(
        {{"name", Json("Controls")},
         {"layer", Json("UI")},
         {"components", Json::Object({{"Canvas", Json::Object({{"sortOrder", Json(0)}})},
                                      {"CanvasScaler", Json::Object({{"referenceResolution", Json(Vec2(1280, 720))},
                                                                     {"matchWidthOrHeight", Json(1)}})}})},
         {"children",
          Json::Array({Json::Object(
              {{"name", Json("Buttons")},
               {"components",
                Json::Object({{"RectLayout", Json::Object({{"anchorMin", Json(Vec2(0.5f, 1))},
                                                           {"anchorMax", Json(Vec2(0.5f, 1))},
                                                           {"pivot", Json(Vec2(0.5f, 1))},
                                                           {"anchoredPosition", Json(Vec2(0, -8))},
                                                           {"sizeDelta", Json(Vec2(width, 30))}})},
                              {"HorizontalLayout",
                               Json::Object({{"spacing", Json(8)}, {"childAlignment", Json("MiddleCenter")}})}})},
               {"children", buttons}})})}}));

    // Props and decor, placed by hand.
    Json props = Json::Array();
    for (const Json& prop : t["props"].Items()) {
        Json object = Json::Object({{"include", prop["include"]}, {"position", prop["position"]}});
        if (prop.Has("rotation")) object.Set("rotation", prop["rotation"]);
        props.Push(object);
    }
    objects.Push(Json::Object({{"name", Json("Props")}, {"children", props}}));

    Json gallery = Json::Array();
    const Vec3 corner = t["gallery"].AsVec3();
    const int columns = t["galleryColumns"].IntOr(10);
    for (std::size_t i = 0; i < set.size(); ++i) {
        const Vec3 place = corner + Vec3(float(int(i) % columns) * 50, 0, float(int(i) / columns) * 60);
        gallery.Push(pose(Json::Object({{"name", Json(fmt::format("Road_{}(PivotFix)", set[i].kind))},
                                        {"include", Json("items:Road/" + set[i].kind)}}),
                          place, 0, 1));
    }
    objects.Push(Json::Object({{"name", Json("Gallery")}, {"children", gallery}}));

    int n = 0;
    for (const Json& camera : t["cameras"].Items()) {
        Json settings = Json::Object(
            {{"fieldOfView", Json(camera["fieldOfView"].FloatOr(55))}, {"farClip", Json(1200.0f)}, {"depth", Json(n)}});
        if (camera.Has("viewport")) settings.Set("viewport", camera["viewport"]);
        objects.Push(Json::Object({{"name", Json(fmt::format("ShowCamera{}", ++n))},
                                   {"position", camera["position"]},
                                   {"rotation", camera["rotation"]},
                                   {"components", Json::Object({{"Camera", settings}})}}));
    }
    return Json::Object({{"objects", objects}});
}

void BakeRoadSet(Output& out) {
    const Json style = out.ReadJson("Recipes/Road.json");
    const Json tuning = out.ReadJson("Recipes/RoadSet.json");
    // The sets stand on deeper rock than the proving ground's pieces: levels lie high above their ground.
    Json look = style;
    for (const std::string& key : tuning["newerLook"].Keys()) look.Set(key, tuning["newerLook"][key]);
    const RoadStyle newer(look), older(tuning["olderLook"].IsNull() ? look : tuning["olderLook"]);

    Json newList = Json::Array();
    const std::vector<PiecePlan> newSet = NewSet(tuning);
    std::vector<BuiltPiece> newBuilt;
    for (const PiecePlan& plan : newSet) {
        const std::string mesh = "items:Road/Meshes/" + plan.kind, id = "items:Road/" + plan.kind;
        BuiltPiece& built = newBuilt.emplace_back(BuildPiece(newer, plan, style, tuning["bridge"]));
        const BuiltPiece far = BuildPiece(newer, plan, style, tuning["bridge"], true);
        out.AddMesh(mesh, built.road);
        out.AddMesh(mesh + "Base", built.base);
        out.AddMesh(mesh + "Far", far.road);
        out.AddMesh(mesh + "BaseFar", far.base);
        out.AddJson(id, PieceTemplate("Road_" + plan.kind + "(PivotFix)", mesh, plan, built.tips, true, 1));
        newList.Push(Json(id));
    }
    if (newList.Items().size() != 70)
        throw Error("the newer road set fills {} slots before its lines, not 70", newList.Items().size());
    newList.Push(Json("items:Props/StartLine"));
    newList.Push(Json("items:Props/FinishLine"));
    out.AddJson("items:Lists/NewSet", newList, ".list.json");

    // Modelled ten times too large; the template scales it down.
    const float scale = 10;
    Json oldList = Json::Array();
    for (const PiecePlan& plan : OldSet(tuning)) {
        const std::string mesh = "items:Road/Meshes/Old" + plan.kind, id = "items:Road/Old/" + plan.kind;
        BuiltPiece built = BuildPiece(older, plan, style, tuning["bridge"]);
        BuiltPiece far = BuildPiece(older, plan, style, tuning["bridge"], true);
        for (MeshData* part : {&built.road, &built.base, &far.road, &far.base}) {
            for (Vec3& p : part->positions) p *= scale;
        }
        out.AddMesh(mesh, built.road);
        out.AddMesh(mesh + "Base", built.base);
        out.AddMesh(mesh + "Far", far.road);
        out.AddMesh(mesh + "BaseFar", far.base);
        out.AddJson(id, PieceTemplate("Dirt_" + plan.kind, mesh, plan, built.tips, false, scale));
        oldList.Push(Json(id));
    }
    for (const Json& item : tuning["olderItems"].Items()) oldList.Push(item);

    // The slabs of the start and finish lines: the wide road that the first piece joins and the last one ends on.
    // The finish line is put on the last piece turned round, so its slab runs along its -z.
    PiecePlan slab;
    slab.kind = "LineSlab";
    slab.width0 = slab.width1 = tuning["widths"]["Wide"].FloatOr(9.5f);
    slab.length = tuning["lineLength"].FloatOr(16);
    BuiltPiece line = BuildPiece(newer, slab, style, tuning["bridge"]);
    out.AddMesh("items:Props/Meshes/StartSlab", line.road);
    out.AddMesh("items:Props/Meshes/StartSlabBase", line.base);
    const Mat4 turned = ComposeMatrix(Vec3(0), FromEuler(Vec3(0, 180, 0)));
    for (auto [part, id] : {std::pair{&line.road, "items:Props/Meshes/FinishSlab"},
                            std::pair{&line.base, "items:Props/Meshes/FinishSlabBase"}}) {
        MeshData back;
        back.Append(*part, turned);
        out.AddMesh(id, back);
    }

    const Json props = out.ReadJson("Recipes/Props.json");
    Json light = Json::Array();
    const Json& sun = props["desert"]["sun"];
    Json settings = Json::Object({{"fog", Json(true)}, {"fogFromSky", Json(true)}, {"sun", Json("Sun")}});
    for (const std::string& key : props["desert"]["sky"].Keys()) settings.Set(key, props["desert"]["sky"][key]);
    light.Push(Json::Object(
        {{"name", Json("Sun")},
         {"rotation", sun["rotation"]},
         {"components", Json::Object({{"Light", Json::Object({{"color", sun["color"]},
                                                              {"intensity", sun["intensity"]},
                                                              {"shadowStrength", sun["shadowStrength"]}})}})}}));
    light.Push(
        Json::Object({{"name", Json("Atmosphere")}, {"components", Json::Object({{"RenderSettings", settings}})}}));
    out.AddJson("Scenes/RoadKit", Showcase(tuning["showcase"], newSet, newBuilt, light), ".scene.json");
    out.AddJson("items:Lists/OldSet", oldList, ".list.json");
}

const Recipe kRoadSet("roadSet", BakeRoadSet);

}  // namespace
}  // namespace dustline::bake

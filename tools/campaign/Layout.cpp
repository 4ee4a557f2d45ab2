#include "campaign/Layout.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace dustline::campaign {
namespace {

// Where the level begins: the start point at the origin, the start line's surface beneath it.
constexpr Vec3 kStartLine{0, -0.6f, -4};
constexpr float kLineLength = 16;  // m of the start line's slab, which the first piece continues

// How the road keeps clear of itself and of the world.
constexpr float kNeighbourSpan = 30;    // m along the road within which two stretches may lie close
constexpr float kClearance = 2;         // m between the rock of two stretches
constexpr float kSceneryClearance = 8;  // m between a road and tall scenery, room for the chase camera
constexpr float kMaxRadius = 300;       // m from the origin, inside the worlds' far scenery
constexpr float kTurnBackFrom = 170;    // m from the origin
constexpr int kProposals = 4;           // ways on that a step weighs
constexpr float kRoomCap = 60;          // m: more room than this ahead counts the same
constexpr float kRoomNoise = 25;        // m of chance added to the room, so that roads wander
constexpr float kLowest = -6;           // m: the rock beneath reaches the ground 40 m down
constexpr float kHighest = 44;          // m
constexpr float kGround = -40;          // m: every world's floor

// What lies on the road.
constexpr float kCoinLift = 1.3f;                       // m above the surface
constexpr float kCoinSpacing = 7;                       // m at least between coins
constexpr float kCheckPointLift = 0.05f;                // m
constexpr float kCheckPointFrom = 21;                   // s: a shorter level has no checkpoint
constexpr float kFenceStep = 4;                         // m between fence panels
constexpr float kFenceOut = 0.85f;                      // m beyond the surface's edge
constexpr float kBreakableIn = 0.8f;                    // m inside the surface's edge, of a crate's or barrel's middle
constexpr float kHalfWidths[] = {4.75f, 3.75f, 2.75f};  // m: the road set's wide, normal and narrow surfaces

// The test driver's speeds, for the time a level will take: its top speed, the grip it allows itself in a bend,
// and the seconds that the start and the stop add.
constexpr float kTopSpeed = 15;
constexpr float kSideGrip = 4.5f;
constexpr float kStartAndStop = 3;
constexpr float kCloseEarly = 2;     // s before the aim when the road may turn to the finish
constexpr float kOvershoot = 1.08f;  // of the aim, beyond which the walk steps back rather than on

float HalfWidth(Width width) { return kHalfWidths[int(width)]; }

/// A road piece's template name and whether it is laid mirrored.
using Laid = std::pair<std::string, bool>;

/// Whether a piece's name, or an opening's, is of a curve: the kit's curves are right-hand templates, named so.
bool IsCurve(const std::string& name) { return name.find("Right") != std::string::npos; }

/// The first pieces of a road, written the same way for the road and for its mirror image: only a curve's mirror
/// differs from it.
std::string OpeningKey(const std::vector<Laid>& road, std::size_t pieces) {
    std::string plain, mirrored;
    for (std::size_t i = 0; i < std::min(pieces, road.size()); ++i) {
        const auto& [name, mirror] = road[i];
        const bool curve = IsCurve(name);
        plain += fmt::format("{}{} ", name, curve && mirror ? "<" : "");
        mirrored += fmt::format("{}{} ", name, curve && !mirror ? "<" : "");
    }
    return std::min(plain, mirrored);
}

Quat Yaw(float degrees) { return FromEuler(Vec3(0, degrees, 0)); }
Vec3 Right(float yaw) { return Yaw(yaw) * kRight; }

/// One stretch of road as the walk lays it.
struct Step {
    std::string kind;
    bool mirror = false;  // a left-hand curve
    int exit = 0;         // which connection point the road goes on from
};

struct Placed {
    const Piece* piece = nullptr;
    bool mirror = false;
    int exit = 0;
    Vec3 position{0};
    float yaw = 0;
    std::vector<Vec3> path;  // the driven line, in the world
    float from = 0;          // m along the road where it begins
    float time = 0;          // s that the driver takes over it
    Vec3 exitPosition{0};
    float exitYaw = 0;
};

struct Sample {
    Vec2 at;
    float y;
    float reach;  // m: at its own height
    float along;
    float spread = 0;  // m that its rock widens by at `depth` beneath it
    float depth = 1;
};

/// How close two stretches of road may come, seen from above: their surfaces, and the rock of the higher one where
/// it meets the lower one.
float Needed(const Sample& a, const Sample& b) {
    const Sample& high = a.y > b.y ? a : b;
    return a.reach + b.reach + high.spread * Clamp01(std::abs(a.y - b.y) / high.depth);
}

/// A box of a start or finish line, in the line's frame.
struct Zone {
    Vec3 origin;
    float yaw;
    Bounds box;
    float along;  // m along the road where the line is

    /// How far a point seen from above lies outside the box.
    float Distance(Vec2 point) const {
        const Vec3 local = Inverse(Yaw(yaw)) * (Vec3(point.x, 0, point.y) - Vec3(origin.x, 0, origin.z));
        const float dx = std::max({box.min.x - local.x, 0.0f, local.x - box.max.x});
        const float dz = std::max({box.min.z - local.z, 0.0f, local.z - box.max.z});
        return std::sqrt(dx * dx + dz * dz);
    }
    std::array<Vec3, 4> Corners() const {
        const Quat turn = Yaw(yaw);
        return {origin + turn * Vec3(box.min.x, 0, box.min.z), origin + turn * Vec3(box.max.x, 0, box.min.z),
                origin + turn * Vec3(box.min.x, 0, box.max.z), origin + turn * Vec3(box.max.x, 0, box.max.z)};
    }
};

enum class Move {
    Straight,
    Gentle,
    Curve,
    SBend,
    Tight,
    Hairpin,
    Climb,
    Steep,
    ClimbCurve,
    Rough,
    Jump,
    Bridge,
    Fork,
    Narrower,
    Wider
};

struct Feature {
    Move move;
    const char* name;
    int from;      // the first level that has it
    float weight;  // how often it comes once it has arrived
};

// The order in which the campaign brings its features in, a few at a time.
constexpr std::array kFeatures{
    Feature{Move::Straight, "straights", 1, 3},
    Feature{Move::Gentle, "sweepers", 1, 2},
    Feature{Move::Curve, "bends", 2, 2},
    Feature{Move::Climb, "climbs", 3, 1.6f},
    Feature{Move::SBend, "esses", 4, 1},
    Feature{Move::Narrower, "narrowing", 5, 0.5f},
    Feature{Move::Wider, "widening", 5, 0.4f},
    Feature{Move::Rough, "rough ground", 6, 1},
    Feature{Move::Jump, "jumps", 7, 0.8f},
    Feature{Move::Tight, "tight bends", 9, 1.2f},
    Feature{Move::Hairpin, "hairpins", 10, 0.8f},
    Feature{Move::Bridge, "bridges", 11, 0.6f},
    Feature{Move::ClimbCurve, "climbing bends", 15, 1},
    Feature{Move::Fork, "forks", 17, 0.5f},
    Feature{Move::Steep, "steep climbs", 21, 0.6f},
};
constexpr int kBreakablesFrom = 13;
constexpr int kNarrowFrom = 26;
constexpr int kSharpFrom = 31;

const char* WidthName(Width width) {
    switch (width) {
        case Width::Wide: return "Wide";
        case Width::Normal: return "Normal";
        case Width::Narrow: return "Narrow";
    }
    return "Normal";
}

/// The decor that each world scatters beside its roads: tall pieces farther out, small ones near.
struct DecorRule {
    const char* name;
    bool tall;
    float minScale, maxScale;
};
std::vector<DecorRule> DecorOf(const std::string& world) {
    if (world == "Canyon")
        return {{"Spire", true, 0.8f, 1.4f},   {"Mesa", true, 1.0f, 1.6f},      {"Cliff", true, 1.0f, 1.5f},
                {"Hoodoo", false, 0.9f, 2.0f}, {"DeadTree", false, 0.8f, 1.4f}, {"Scrub", false, 1.5f, 3.0f},
                {"Boulder", false, 1.0f, 2.2f}};
    if (world == "Alpine")
        return {{"Crag", true, 0.9f, 1.5f},
                {"Pine", false, 0.8f, 1.7f},
                {"SnowPine", false, 0.9f, 1.8f},
                {"SnowRock", false, 0.7f, 1.8f},
                {"Grass", false, 1.0f, 2.0f}};
    if (world == "Coast")
        return {{"SeaCliff", true, 0.9f, 1.5f},
                {"Stack", true, 0.9f, 1.6f},
                {"Palm", false, 0.8f, 1.4f},
                {"BeachRock", false, 0.7f, 1.8f},
                {"Reeds", false, 1.0f, 2.0f}};
    return {{"Mesa", true, 1.0f, 1.8f},        {"MesaLow", true, 1.0f, 1.6f}, {"Cliff", true, 1.0f, 1.7f},
            {"CactusTall", false, 1.0f, 1.6f}, {"Cactus", false, 1.0f, 1.6f}, {"Bush", false, 1.0f, 2.0f},
            {"Boulder", false, 1.0f, 2.2f},    {"Stone", false, 1.0f, 2.0f}};
}

class Walk {
public:
    Walk(const Kit& kit, const LevelPlan& plan, std::uint64_t seed, const Openings& taken)
        : kit_(kit), plan_(plan), dice_(seed), scenery_(kit.Scenery(plan.world)), taken_(taken) {
        // The start line and its mountain, behind the first piece.
        for (const Bounds& part : kit.StartZone()) zones_.push_back({kStartLine, 0, part, 0});
        ChooseStyle();
    }

    std::optional<LaidLevel> Run() {
        int failures = 0;
        for (;;) {
            if (Estimate() >= plan_.targetTime - kCloseEarly) {
                // Back to the wide road for the finish line, then its slab and mountain: straight on, or turned
                // to where they fit.
                for (const char* turn : {"", "L", "R"}) {
                    std::vector<Step> close;
                    if (*turn) close.push_back({fmt::format("StraightRight{}", WidthName(width_)), *turn == 'L'});
                    if (width_ == Width::Narrow) close.push_back({"StraightExpandingNarrow"});
                    if (width_ != Width::Wide) close.push_back({"StraightExpandingNormal"});
                    close.push_back({"StraightWide"});
                    if (Try(close, true)) return Finish();
                }
                // Too long already: the last few steps go another way, to find room for the finish.
                if (Estimate() > plan_.targetTime * kOvershoot && !Backtrack()) return std::nullopt;
            } else if (NeedsCheckPoint() && !checkPointPiece_) {
                if (Try({Step{StraightOf(width_)}})) {
                    checkPointPiece_ = int(placed_.size()) - 1;
                    continue;
                }
            }
            if (TryBest()) continue;
            if (++failures % 25 == 0 && !Backtrack()) return std::nullopt;
            if (failures > 600) return std::nullopt;
        }
    }

private:
    // --- What comes next -------------------------------------------------------------------------------------------

    void ChooseStyle() {
        // Every level leans on one or two of the features it has, and on the newest, so that no two feel alike.
        std::vector<Move> unlocked;
        for (const Feature& feature : kFeatures) {
            if (plan_.number >= feature.from && feature.move != Move::Straight) unlocked.push_back(feature.move);
            if (plan_.number >= feature.from && plan_.number < feature.from + 3) favourite_.insert(feature.move);
        }
        const int picks = plan_.number < 4 ? 0 : 1 + dice_.Range(0, 2);
        for (int i = 0; i < picks && !unlocked.empty(); ++i)
            favourite_.insert(unlocked[std::size_t(dice_.Range(0, int(unlocked.size())))]);
        // The level's own width, narrower as the campaign goes on.
        const float d = plan_.difficulty;
        const float narrow = plan_.number >= kNarrowFrom ? 0.15f + 0.55f * d : 0;
        const float wide = plan_.number < 5 ? 1 : std::max(0.1f, 0.8f - 1.4f * d);
        const float roll = dice_.Value();
        preferred_ = roll < narrow ? Width::Narrow : roll < narrow + wide ? Width::Wide : Width::Normal;
        if (plan_.number < 5) preferred_ = Width::Wide;
        peak_ = 2 + 40 * d * dice_.Range(0.7f, 1.0f);
        bias_ = dice_.Range(-1.0f, 1.0f);
    }

    bool NeedsCheckPoint() const {
        return plan_.targetTime >= kCheckPointFrom && Estimate() > 0.45f * plan_.targetTime;
    }

    Move Choose() {
        std::vector<std::pair<Move, float>> weights;
        const float d = plan_.difficulty;
        const float height = y_ - kStartLine.y;
        const float wanted = peak_ * std::sin(kPi * std::min(1.0f, Estimate() / plan_.targetTime));
        for (const Feature& feature : kFeatures) {
            if (plan_.number < feature.from || !Offers(feature.move)) continue;
            float w = feature.weight * (favourite_.contains(feature.move) ? 3.0f : 1.0f);
            if (feature.move == Move::Straight) w *= 1.2f - 0.8f * d;
            if (feature.move == Move::Gentle && plan_.number == 1) w *= 2;
            if (feature.move == Move::Climb || feature.move == Move::ClimbCurve || feature.move == Move::Steep)
                w *= std::abs(height - wanted) > 3 ? 3.0f : 0.5f;
            if (feature.move == Move::Narrower) w *= int(width_) < int(preferred_) ? 4.0f : 0.3f;
            if (feature.move == Move::Wider) w *= int(width_) > int(preferred_) ? 4.0f : 0.3f;
            weights.emplace_back(feature.move, w);
        }
        float total = 0;
        for (const auto& [move, w] : weights) total += w;
        float roll = dice_.Range(0.0f, total);
        for (const auto& [move, w] : weights) {
            if ((roll -= w) <= 0) return move;
        }
        return Move::Straight;
    }

    /// Whether the road at its present width has pieces for the move.
    bool Offers(Move move) const {
        switch (move) {
            case Move::Gentle: return width_ != Width::Narrow;
            case Move::Tight:
            case Move::Hairpin:
                return width_ == Width::Normal || (width_ == Width::Narrow && plan_.number >= kSharpFrom);
            case Move::Steep:
            case Move::Fork: return width_ == Width::Normal;
            case Move::Bridge:
            case Move::Jump: return width_ != Width::Narrow;
            case Move::Narrower:
                return width_ == Width::Wide || (width_ == Width::Normal && plan_.number >= kNarrowFrom);
            case Move::Wider: return width_ != Width::Wide;
            default: return true;
        }
    }

    std::string StraightOf(Width width) const { return fmt::format("Straight{}", WidthName(width)); }

    /// Whether the next bend goes left.
    bool Side() {
        // Far out, the road mostly turns back towards the middle of its world.
        const Vec2 out(end_.x, end_.z);
        if (glm::length(out) > kTurnBackFrom) {
            const Vec3 heading = Yaw(yaw_) * kForward;
            const float across = heading.x * -out.y + heading.z * out.x;  // > 0: the middle lies to the left
            if (dice_.Chance(0.8f)) return across > 0;
        }
        // A level turns one way more than the other.
        return dice_.Value() < 0.5f + 0.3f * bias_;
    }

    std::vector<Step> Propose(Move move) {
        const std::string w = WidthName(width_);
        const bool left = Side();
        const float height = y_ - kStartLine.y;
        const float wanted = peak_ * std::sin(kPi * std::min(1.0f, Estimate() / plan_.targetTime));
        const bool up = height < wanted ? dice_.Value() < 0.85f : dice_.Value() < 0.15f;
        const char* way = up ? "Up" : "Down";
        switch (move) {
            case Move::Straight: {
                std::vector<Step> steps{{StraightOf(width_)}};
                if (width_ == Width::Wide && dice_.Chance(0.4f)) steps[0].kind = "StraightLongWide";
                if (width_ == Width::Normal && dice_.Chance(0.3f)) steps[0].kind = "StraightShortNormal";
                if (dice_.Chance(0.4f)) steps.push_back({StraightOf(width_)});
                return steps;
            }
            case Move::Gentle: {
                const std::string kind = width_ == Width::Wide ? "RightGentleWide" : "RightHalfNormal";
                std::vector<Step> steps(std::size_t(dice_.Range(1, 3)), Step{kind, left});
                return steps;
            }
            case Move::Curve: return {{fmt::format("StraightRight{}", w), left}};
            case Move::SBend:
                return {{fmt::format("StraightRight{}", w), left}, {fmt::format("StraightRight{}", w), !left}};
            case Move::Tight:
            case Move::Hairpin: {
                const std::string kind = width_ == Width::Narrow ? "RightSharpNarrow" : "RightTightNormal";
                if (move == Move::Tight) return {{kind, left}, {StraightOf(width_)}};
                return {{StraightOf(width_)}, {kind, left}, {kind, left}, {StraightOf(width_)}};
            }
            case Move::Climb: {
                static constexpr const char* kShapes[] = {"Straight", "Concave", "Convex"};
                return {{fmt::format("{}{}{}", way, kShapes[dice_.Range(0, 3)], w)}};
            }
            case Move::Steep: return {{fmt::format("{}SteepNormal", way)}, {"StraightNormal"}};
            case Move::ClimbCurve:
                return {{fmt::format("{}Right{}{}", way, dice_.Chance(0.5f) ? "Concave" : "Convex", w), left}};
            case Move::Rough: {
                const std::string kind = width_ == Width::Wide     ? "StraightRough"
                                         : width_ == Width::Normal ? "RoughNormal"
                                                                   : "RoughNarrow";
                std::vector<Step> steps(std::size_t(dice_.Range(1, 3)), Step{kind});
                return steps;
            }
            case Move::Jump: {
                std::string kind = width_ == Width::Wide ? "JumpWide"
                                   : dice_.Chance(0.5f)  ? "JumpNormal"
                                                         : "RampNormal";
                return {{StraightOf(width_)}, {kind}, {StraightOf(width_)}};
            }
            case Move::Bridge: return {{width_ == Width::Wide ? "BridgeWide" : "BridgeNormal"}};
            case Move::Fork: {
                // Through a crossing or a tee, the right way shown by its arrow; the other ways end in a drop.
                if (dice_.Chance(0.5f)) return {{"TeeNormal", false, left ? 2 : 1}, {"StraightNormal"}};
                return {{"CrossNormal", false, dice_.Range(1, 4)}, {"StraightNormal"}};
            }
            case Move::Narrower: {
                const std::string from = width_ == Width::Wide ? "ShrinkingWide" : "ShrinkingNormal";
                static constexpr const char* kShapes[] = {"Straight", "UpStraight", "DownStraight"};
                return {{fmt::format("{}{}", kShapes[dice_.Range(0, 3)], from)}};
            }
            case Move::Wider:
                return {{width_ == Width::Narrow ? "StraightExpandingNarrow" : "StraightExpandingNormal"}};
        }
        return {{StraightOf(width_)}};
    }

    // --- Laying pieces ---------------------------------------------------------------------------------------------

    Placed Place(const Step& step, Vec3 at, float yaw, float along) const {
        Placed placed;
        placed.piece = &kit_.Named(step.kind);
        const Piece& piece = *placed.piece;
        placed.mirror = step.mirror;
        placed.exit = std::clamp(step.exit, 0, int(piece.exits.size()) - 1);
        placed.position = at;
        placed.yaw = yaw;
        placed.from = along;
        const Vec3 flip(step.mirror ? -1.0f : 1.0f, 1, 1);
        const Quat turn = Yaw(yaw);
        std::vector<Vec3> local = piece.centre;
        const Exit& exit = piece.exits[std::size_t(placed.exit)];
        if (piece.fork && std::abs(exit.position.x) > 0.1f) {
            // Along the trunk to the middle, then out along the arm.
            const float middle = exit.position.z;
            std::erase_if(local, [&](const Vec3& p) { return p.z > middle + 1e-3f; });
            for (float x = 1; x <= std::abs(exit.position.x); x += 1)
                local.push_back(Vec3(x * (exit.position.x < 0 ? -1.0f : 1.0f), 0, middle));
        }
        for (const Vec3& p : local) placed.path.push_back(at + turn * (p * flip));
        placed.exitPosition = at + turn * (exit.position * flip);
        placed.exitYaw = yaw + (step.mirror ? -exit.yaw : exit.yaw);
        float speed = kTopSpeed;
        if (piece.radius > 0) speed = std::min(speed, std::sqrt(kSideGrip * piece.radius));
        if (piece.fork && placed.exit > 0 && std::abs(exit.position.x) > 0.1f)
            speed = std::min(speed, std::sqrt(kSideGrip * std::abs(exit.position.x)));
        if (piece.rough || piece.jump || piece.ramp) speed *= 0.85f;
        float length = 0;
        for (std::size_t i = 1; i < placed.path.size(); ++i) length += glm::length(placed.path[i] - placed.path[i - 1]);
        placed.time = length / speed;
        return placed;
    }

    static Sample SampleOf(const Piece& piece, Vec3 p, float along) {
        return {Vec2(p.x, p.z), p.y, piece.top, along, piece.reach - piece.top, piece.depth};
    }

    bool Fits(const Placed& placed, float along, const std::vector<Sample>& extra = {}) const {
        const float reach = placed.piece->reach;
        float s = along;
        for (std::size_t i = 0; i < placed.path.size(); ++i) {
            const Vec3& p = placed.path[i];
            if (i > 0) s += glm::length(p - placed.path[i - 1]);
            if (p.y < kLowest || p.y > kHighest) return false;
            const Vec2 at(p.x, p.z);
            const Sample here = SampleOf(*placed.piece, p, s);
            if (glm::length(at) > kMaxRadius - reach) return false;
            for (const Obstacle& rock : scenery_) {
                if (rock.top > p.y - 45 && glm::length(at - rock.centre) < rock.radius + reach + kSceneryClearance)
                    return false;
            }
            for (const Zone& zone : zones_) {
                if (s > zone.along + kNeighbourSpan / 2 && zone.Distance(at) < reach + kClearance) return false;
            }
            for (const std::vector<Sample>* list : {&samples_, &extra}) {
                for (const Sample& other : *list) {
                    if (std::abs(other.along - s) < kNeighbourSpan) continue;
                    if (glm::length(at - other.at) < Needed(here, other) + kClearance) return false;
                }
            }
        }
        return true;
    }

    struct Candidate {
        std::vector<Placed> laid;
        std::vector<Sample> added;
        Vec3 end;
        float yaw, along;
    };

    /// The steps laid where the road ends now, if all of them fit.
    std::optional<Candidate> Lay(const std::vector<Step>& steps, bool closing) const {
        Candidate candidate{{}, {}, end_, yaw_, along_};
        for (const Step& step : steps) {
            if (!kit_.Has(step.kind)) return std::nullopt;
            Placed placed = Place(step, candidate.end, candidate.yaw, candidate.along);
            const Width expected = candidate.laid.empty() ? width_ : candidate.laid.back().piece->exit;
            if (placed.piece->entry != expected) return std::nullopt;
            if (!Fits(placed, candidate.along, candidate.added)) return std::nullopt;
            float s = candidate.along;
            for (std::size_t i = 0; i < placed.path.size(); ++i) {
                if (i > 0) s += glm::length(placed.path[i] - placed.path[i - 1]);
                candidate.added.push_back(SampleOf(*placed.piece, placed.path[i], s));
            }
            candidate.end = placed.exitPosition;
            candidate.yaw = placed.exitYaw;
            candidate.along = s;
            candidate.laid.push_back(std::move(placed));
        }
        if (closing && !FinishFits(candidate.end, candidate.yaw, candidate.along, candidate.added)) return std::nullopt;
        if (OpensAsAnother(candidate)) return std::nullopt;
        return candidate;
    }

    /// Whether the road with the candidate laid would open as another level does.
    bool OpensAsAnother(const Candidate& candidate) const {
        if (placed_.size() >= 3) return false;
        std::vector<Laid> road;
        for (const std::vector<Placed>* list : {&placed_, &candidate.laid}) {
            for (const Placed& placed : *list) road.emplace_back(placed.piece->name, placed.mirror);
        }
        if (road.size() >= 3 && taken_.three.contains(OpeningKey(road, 3))) return true;
        if (plan_.number > kPairedOpenings) return false;
        if (road.size() >= 2 && taken_.two.contains(OpeningKey(road, 2))) return true;
        const std::string first = OpeningKey(road, 1);
        return IsCurve(first) && taken_.bend.contains(first);
    }

    void Commit(Candidate candidate) {
        history_.push_back({placed_.size(), samples_.size(), end_, yaw_, along_, width_, y_});
        for (Placed& placed : candidate.laid) placed_.push_back(std::move(placed));
        samples_.insert(samples_.end(), candidate.added.begin(), candidate.added.end());
        end_ = candidate.end;
        yaw_ = candidate.yaw;
        along_ = candidate.along;
        width_ = placed_.back().piece->exit;
        y_ = end_.y;
    }

    bool Try(const std::vector<Step>& steps, bool closing = false) {
        std::optional<Candidate> candidate = Lay(steps, closing);
        if (candidate) Commit(std::move(*candidate));
        return candidate.has_value();
    }

    /// How much room lies ahead of where a candidate ends: the way on that keeps most room is the likeliest.
    float Room(const Candidate& candidate) const {
        const Vec2 ahead(candidate.end.x, candidate.end.z);
        float room = std::min(kRoomCap, kMaxRadius - glm::length(ahead));
        for (const Obstacle& rock : scenery_) room = std::min(room, glm::length(ahead - rock.centre) - rock.radius);
        for (const std::vector<Sample>* list : {&samples_, &candidate.added}) {
            for (const Sample& other : *list) {
                if (candidate.along - other.along < kNeighbourSpan) continue;
                room = std::min(room, glm::length(ahead - other.at) - other.reach - other.spread);
            }
        }
        return room;
    }

    /// Lays the roomiest of a few proposals that fit.
    bool TryBest() {
        std::optional<Candidate> best;
        float bestScore = -1e9f;
        for (int i = 0; i < kProposals; ++i) {
            std::optional<Candidate> candidate = Lay(Propose(Choose()), false);
            if (!candidate) continue;
            const float score = Room(*candidate) + dice_.Range(0.0f, kRoomNoise);
            if (score > bestScore) bestScore = score, best = std::move(candidate);
        }
        if (best) Commit(std::move(*best));
        return best.has_value();
    }

    bool FinishFits(Vec3 at, float yaw, float along, const std::vector<Sample>& added) const {
        // The finish line is laid turned round, so its parts lie along its -z: ahead of the road.
        for (const Bounds& part : kit_.FinishZone()) {
            const Zone zone{at, yaw + 180, part, along};
            for (const Vec3& corner : zone.Corners()) {
                const Vec2 xz(corner.x, corner.z);
                if (glm::length(xz) > kMaxRadius) return false;
                for (const Obstacle& rock : scenery_) {
                    if (glm::length(xz - rock.centre) < rock.radius + kSceneryClearance) return false;
                }
            }
            for (const Obstacle& rock : scenery_) {
                if (zone.Distance(rock.centre) < rock.radius + kSceneryClearance) return false;
            }
            for (const Zone& other : zones_) {
                for (const Vec3& corner : zone.Corners()) {
                    if (other.Distance(Vec2(corner.x, corner.z)) < kClearance) return false;
                }
            }
            for (const std::vector<Sample>* list : {&samples_, &added}) {
                for (const Sample& other : *list) {
                    if (along - other.along < kNeighbourSpan) continue;
                    if (zone.Distance(other.at) < other.reach + other.spread + kClearance) return false;
                }
            }
        }
        return true;
    }

    bool Backtrack() {
        if (history_.empty()) return false;
        const int back = std::min<int>(int(history_.size()), dice_.Range(1, 4));
        for (int i = 0; i < back; ++i) {
            const Saved saved = history_.back();
            history_.pop_back();
            placed_.resize(saved.placed);
            samples_.resize(saved.samples);
            end_ = saved.end;
            yaw_ = saved.yaw;
            along_ = saved.along;
            width_ = saved.width;
            y_ = saved.y;
        }
        if (checkPointPiece_ && *checkPointPiece_ >= int(placed_.size())) checkPointPiece_.reset();
        return true;
    }

    float Estimate() const {
        float time = kStartAndStop;
        for (const Placed& placed : placed_) time += placed.time;
        return time;
    }

    // --- The record ------------------------------------------------------------------------------------------------

    static LevelPieces Entry(const std::string& name, const std::string& parent, Vec3 parentPosition, Vec3 position,
                             Quat rotation = Quat(1, 0, 0, 0), Vec3 scale = Vec3(1)) {
        LevelPieces entry;
        entry.pieceName = name;
        entry.parentName = parent;
        entry.parentPosition = parentPosition;
        entry.pieceLocalPosition = position;
        entry.pieceLocalRotation = rotation;
        entry.localScale = scale;
        entry.isNewPivot = name.find("(PivotFix)") != std::string::npos;
        return entry;
    }

    void AddWithParts(std::vector<LevelPieces>& list, const std::string& name, const std::string& parent,
                      const std::vector<Part>& parts, Vec3 position, Quat rotation, Vec3 scale = Vec3(1)) {
        list.push_back(Entry(name, parent, Vec3(0), position, rotation, scale));
        for (const Part& part : parts)
            list.push_back(Entry(part.name, name, position, part.position, FromEuler(part.rotation)));
    }

    LaidLevel Finish() {
        for (const Bounds& part : kit_.FinishZone()) zones_.push_back({end_, yaw_ + 180, part, along_});
        LaidLevel level;
        LevelData& record = level.record;
        record.levelName = fmt::format("Level{}", plan_.number);
        std::vector<LevelPieces>& list = record.levelPieces;
        list.push_back(Entry("LevelRoot", "", Vec3(0), Vec3(0)));
        list.push_back(Entry("RoadParent", "LevelRoot", Vec3(0), Vec3(0)));
        AddWithParts(list, "StartLine", "RoadParent", kit_.StartLine(), kStartLine, Quat(1, 0, 0, 0));
        std::set<std::string> features;
        for (const Placed& placed : placed_) {
            AddWithParts(list, placed.piece->name, "RoadParent", placed.piece->parts, placed.position, Yaw(placed.yaw),
                         Vec3(placed.mirror ? -1.0f : 1.0f, 1, 1));
            level.highest = std::max(level.highest, placed.position.y - kStartLine.y);
        }
        AddWithParts(list, "FinishLine", "RoadParent", kit_.FinishLine(), end_, Yaw(yaw_ + 180));

        list.push_back(Entry("CoinParent", "LevelRoot", Vec3(0), Vec3(0)));
        level.coins = LayCoins(list);
        list.push_back(Entry("CheckPointParent", "LevelRoot", Vec3(0), Vec3(0)));
        if (checkPointPiece_) {
            const Placed& placed = placed_[std::size_t(*checkPointPiece_)];
            const Vec3 middle = placed.path[placed.path.size() / 2];
            AddWithParts(list, "CheckPoint", "CheckPointParent", kit_.CheckPointParts(),
                         middle + Vec3(0, kCheckPointLift, 0), FromEuler(Vec3(90, placed.yaw, 0)));
            level.checkPoints = 1;
        }
        list.push_back(Entry("StaticObjects", "LevelRoot", Vec3(0), Vec3(0)));
        LayFences(list);
        list.push_back(Entry("Items", "LevelRoot", Vec3(0), Vec3(0)));
        const int breakables = LayBreakables(list);

        record.environmentPieces.push_back(Entry("EnvironmentRoot", "", Vec3(0), Vec3(0)));
        LayDecor(record.environmentPieces);

        level.length = along_;
        level.estimatedTime = Estimate();
        for (const Placed& placed : placed_) {
            const Piece& piece = *placed.piece;
            if (piece.jump || piece.ramp) features.insert("jumps");
            if (piece.rough) features.insert("rough");
            if (piece.bridge) features.insert("bridges");
            if (piece.fork) features.insert("forks");
            if (piece.radius > 0 && piece.radius < 13) features.insert("hairpins");
            if (std::abs(piece.rise) > 0.5f && !piece.jump) features.insert("climbs");
            if (piece.exit == Width::Narrow) features.insert("narrow");
        }
        if (breakables) features.insert("breakables");
        for (const std::string& feature : features) level.summary += (level.summary.empty() ? "" : ", ") + feature;
        return level;
    }

    int LayCoins(std::vector<LevelPieces>& list) {
        // On the driven line, away from jumps and crossings, evenly along the road.
        std::vector<Vec3> spots;
        for (const Placed& placed : placed_) {
            const Piece& piece = *placed.piece;
            if (piece.jump || piece.ramp || piece.fork) continue;
            for (std::size_t i = 2; i + 2 < placed.path.size(); ++i) spots.push_back(placed.path[i]);
        }
        const int wanted = int(std::round(10 + 24 * plan_.difficulty));
        const int count = std::min(wanted, int(float(spots.size()) / kCoinSpacing));
        for (int i = 0; i < count; ++i) {
            const Vec3 at = spots[std::size_t((float(i) + 0.5f) * float(spots.size()) / float(count))];
            list.push_back(Entry("Coin", "CoinParent", Vec3(0), at + Vec3(0, kCoinLift, 0)));
        }
        return count;
    }

    void LayFences(std::vector<LevelPieces>& list) {
        // The first levels are fenced all along; later ones only on the outside of some bends.
        const float everywhere = plan_.number == 1 ? 1.0f : std::max(0.0f, 0.7f - 0.12f * float(plan_.number));
        for (const Placed& placed : placed_) {
            const Piece& piece = *placed.piece;
            if (piece.fork || piece.jump || piece.ramp || piece.bridge) continue;
            const bool bend = piece.radius > 0;
            const bool all = dice_.Chance(everywhere);
            const bool outside = bend && dice_.Chance(plan_.number < 10 ? 0.8f : 0.35f);
            if (!all && !outside) continue;
            const float turning = (piece.turn > 0) != placed.mirror ? 1.0f : -1.0f;  // +1 to the right
            const float half = std::max(HalfWidth(piece.entry), HalfWidth(piece.exit)) + kFenceOut;
            float travelled = kFenceStep / 2;
            for (std::size_t i = 1; i < placed.path.size(); ++i) {
                travelled += glm::length(placed.path[i] - placed.path[i - 1]);
                if (travelled < kFenceStep) continue;
                travelled -= kFenceStep;
                const Vec3 heading = placed.path[i] - placed.path[i - 1];
                const float yaw = Degrees(std::atan2(heading.x, heading.z));
                for (const float side : {-1.0f, 1.0f}) {
                    if (!all && side == turning) continue;
                    const Vec3 at = placed.path[i] + Right(yaw) * (side * half);
                    list.push_back(Entry("WoodenFence", "StaticObjects", Vec3(0), at, Yaw(yaw + 90)));
                }
            }
        }
    }

    int LayBreakables(std::vector<LevelPieces>& list) {
        if (plan_.number < kBreakablesFrom) return 0;
        int count = 0;
        for (std::size_t i = 2; i + 1 < placed_.size(); ++i) {
            const Placed& placed = placed_[i];
            const Piece& piece = *placed.piece;
            const bool flat = piece.radius == 0 && std::abs(piece.rise) < 0.1f && !piece.fork && !piece.rough &&
                              !piece.jump && !piece.ramp && !piece.bridge && piece.entry == piece.exit;
            if (!flat || (checkPointPiece_ && int(i) == *checkPointPiece_)) continue;
            if (!dice_.Chance(0.3f + 0.2f * plan_.difficulty)) continue;
            // By the side of the road, where a driver may smash them or leave them be; a narrow road has no room.
            if (piece.entry == Width::Narrow) continue;
            const Vec3 middle = placed.path[placed.path.size() / 2];
            const float side = dice_.Chance(0.5f) ? -1.0f : 1.0f;
            const Vec3 at = middle + Right(placed.yaw) * (side * (HalfWidth(piece.entry) - kBreakableIn));
            // A stack or a row runs along its own x: turned to run along the road.
            list.push_back(Entry(dice_.Chance(0.5f) ? "Crate" : "Barrel", "Items", Vec3(0), at,
                                 Yaw(placed.yaw + 90 + dice_.Range(-10.0f, 10.0f))));
            ++count;
        }
        return count;
    }

    void LayDecor(std::vector<EnvironmentPieces>& list) {
        const std::vector<DecorRule> rules = DecorOf(plan_.world);
        std::vector<Obstacle> laid;
        const int wanted = 26 + dice_.Range(0, 24);
        for (int attempt = 0, made = 0; attempt < wanted * 30 && made < wanted; ++attempt) {
            const DecorRule& rule = rules[std::size_t(dice_.Range(0, int(rules.size())))];
            if (rule.tall && dice_.Chance(0.6f)) continue;  // fewer of the big ones
            const Prop& prop = kit_.Decor(rule.name);
            const float scale = dice_.Range(rule.minScale, rule.maxScale);
            const Vec3 size = prop.bounds.Empty() ? Vec3(2) : prop.bounds.Size() * scale;
            const float radius = 0.5f * std::max(size.x, size.z);
            const float top = kGround + size.y;
            // Beside a point of the road, out of its rock.
            const Sample& near = samples_[std::size_t(dice_.Range(0, int(samples_.size())))];
            const float away = near.reach + near.spread + radius +
                               (rule.tall ? kSceneryClearance + dice_.Range(4.0f, 50.0f) : dice_.Range(1.0f, 30.0f));
            const float angle = dice_.Range(0.0f, 2 * kPi);
            const Vec2 at = near.at + Vec2(std::cos(angle), std::sin(angle)) * away;
            if (glm::length(at) > kMaxRadius + 40) continue;
            bool clear = true;
            for (const Sample& road : samples_) {
                const float gap = glm::length(at - road.at) - road.reach - road.spread - radius;
                if (gap < (top > road.y - 45 ? kSceneryClearance : 0.5f)) clear = false;
            }
            for (const Obstacle& other : laid) {
                if (glm::length(at - other.centre) < other.radius + radius) clear = false;
            }
            for (const Zone& zone : zones_) {
                if (zone.Distance(at) < radius + (top > zone.origin.y - 45 ? kSceneryClearance : 0.5f)) clear = false;
            }
            for (const Obstacle& rock : scenery_) {
                if (glm::length(at - rock.centre) < rock.radius + radius) clear = false;
            }
            if (!clear) continue;
            laid.push_back({at, radius, top});
            EnvironmentPieces piece;
            piece.pieceName = rule.name;
            piece.parentName = "EnvironmentRoot";
            piece.pieceLocalPosition = Vec3(at.x, kGround - (rule.tall ? 2.0f : 0.3f), at.y);
            piece.pieceLocalRotation = Yaw(dice_.Range(0.0f, 360.0f));
            piece.localScale = Vec3(scale);
            list.push_back(piece);
            ++made;
        }
    }

    struct Saved {
        std::size_t placed, samples;
        Vec3 end;
        float yaw, along;
        Width width;
        float y;
    };

    const Kit& kit_;
    const LevelPlan& plan_;
    Random dice_;
    const std::vector<Obstacle>& scenery_;
    const Openings& taken_;
    std::vector<Placed> placed_;
    std::vector<Sample> samples_;
    std::vector<Zone> zones_;
    std::vector<Saved> history_;
    Vec3 end_ = kStartLine + Vec3(0, 0, kLineLength);
    float yaw_ = 0, along_ = 0;
    Width width_ = Width::Wide;
    Width preferred_ = Width::Wide;
    float y_ = kStartLine.y;
    float peak_ = 0, bias_ = 0;
    std::set<Move> favourite_;
    std::optional<int> checkPointPiece_;
};

}  // namespace

std::string OpeningOf(const LevelData& record, int pieces) {
    std::vector<Laid> road;
    for (const LevelPieces& piece : record.levelPieces) {
        const std::string& name = piece.pieceName;
        const bool isRoad = name.find('_') != std::string::npos && name.find("_106_") == std::string::npos &&
                            name.find("_107_") == std::string::npos;
        if (piece.parentName == "RoadParent" && isRoad) road.emplace_back(name, piece.localScale.x < 0);
    }
    return OpeningKey(road, std::size_t(pieces));
}

void Openings::Add(const LevelData& record, int number) {
    three.insert(OpeningOf(record, 3));
    if (number > kPairedOpenings) return;
    two.insert(OpeningOf(record, 2));
    if (const std::string first = OpeningOf(record, 1); IsCurve(first)) bend.insert(first);
}

LevelPlan PlanOf(int number, int count) {
    LevelPlan plan;
    plan.number = number;
    plan.difficulty = count > 1 ? float(number - 1) / float(count - 1) : 0;
    static constexpr const char* kWorlds[] = {"Desert", "Canyon", "Alpine", "Coast"};
    plan.world = kWorlds[std::min(3, (number - 1) * 4 / std::max(count, 1))];
    // From a twenty-second first level to two-minute last ones.
    plan.targetTime = 20 + 100 * std::pow(plan.difficulty, 0.9f);
    return plan;
}

LaidLevel Lay(const Kit& kit, const LevelPlan& plan, std::uint64_t seed, const Openings& taken) {
    for (std::uint64_t attempt = 0; attempt < 50; ++attempt) {
        Walk walk(kit, plan, seed * 1000 + attempt, taken);
        if (std::optional<LaidLevel> level = walk.Run()) return *level;
    }
    throw Error("level {} found no road that fits its world after 50 attempts", plan.number);
}

}  // namespace dustline::campaign

/*
 * Turns a level's separate road pieces into one line of points from the car through a finish point
 * when one is near, with a planned speed at each point. OfLevel gathers the shapes and finish
 * points from the scene, and Follow chains them, laying a curve through each. Every point goes
 * through Add, which keeps the points, their running distances and their speed limits in step,
 * index for index. PlanSpeeds runs last, because it needs the whole line to work out braking.
 * After that, Project turns a position into a distance along the path, and At, Heading and
 * SafeSpeed take such a distance.
 */
#include "app/launcher/driver/RoadPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "driving/level/LevelTriggers.h"
#include "engine/core/Log.h"
#include "engine/scene/Scenes.h"
#include "level/markers/Markers.h"
#include "level/road_pieces/RoadPieces.h"

namespace dustline {
namespace {

constexpr float kSpacing = 1;       // m between the path's points
// Also how far behind the car the first piece may begin and still be picked.
constexpr float kJoinReach = 3;     // m between a connection point and the next piece's origin
constexpr float kFirstReach = 60;   // m from the start to the first piece
constexpr float kFinishReach = 80;  // m from the last piece to a finish point
constexpr float kRunOut = 30;       // m driven on beyond the end of the road
constexpr float kTopSpeed = 15;     // m/s
constexpr float kSideGrip = 4.5f;   // m/s², what the car may lean on its tyres in a bend
constexpr float kBrakeGrip = 4;     // m/s², how hard it slows before one
constexpr float kJumpSpeed = 11;    // m/s over a jump or a ramp, from its start to a little past its end
constexpr float kLanding = 8;       // m past a jump's end where the car comes down

// The direction without its slope, at unit length. A vertical or zero vector has no such direction
// and gives +Z, so callers never divide by zero.
Vec3 Level(Vec3 v) {
    v.y = 0;
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : Vec3(0, 0, 1);
}

RoadJoint JointOf(const Transform& transform) {
    const Mat4& world = transform.LocalToWorld();
    return {transform.Position(), Normalized(TransformVector(world, kForward))};
}

}  // namespace

RoadPath RoadPath::Follow(Vec3 start, Vec3 heading, const std::vector<RoadPieceShape>& pieces,
                          const std::vector<Vec3>& finishes) {
    // A piece is joined once at most, so the chain ends even when the road closes into a ring.
    std::vector<bool> used(pieces.size(), false);
    // The unused piece that begins nearest `at`, within `reach`; ahead of `along` when it is given.
    const auto nearest = [&](Vec3 at, float reach, const Vec3* along) -> int {
        int best = -1;
        float bestDistance = reach;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (used[i]) continue;
            const Vec3 offset = pieces[i].entry.position - at;
            if (along && glm::dot(offset, *along) < -kJoinReach) continue;
            const float distance = glm::length(offset);
            // Strictly less, so a piece exactly at the reach is left out and the first of two
            // equally near ones stays.
            if (distance < bestDistance) bestDistance = distance, best = static_cast<int>(i);
        }
        return best;
    };

    RoadPath path;
    const Vec3 ahead = Level(heading);
    int piece = nearest(start, kFirstReach, &ahead);
    if (piece < 0) throw Error("no road piece begins within {} m of the car", kFirstReach);
    path.Add(start);
    path.AddCurve({start, ahead}, pieces[std::size_t(piece)].entry);
    RoadJoint end{start, ahead};
    while (piece >= 0) {
        const RoadPieceShape& shape = pieces[std::size_t(piece)];
        used[std::size_t(piece)] = true;
        ++path.pieceCount_;
        if (shape.exits.empty()) throw Error("a road piece has no connection point");
        // The exit that the next piece joins; the plain one when none does.
        int next = -1;
        const RoadJoint* exit = &shape.exits.front();
        // The first exit with an unused piece in reach wins, even if a later exit has a nearer
        // one, so the order of the exits matters.
        for (const RoadJoint& candidate : shape.exits) {
            next = nearest(candidate.position, kJoinReach, nullptr);
            if (next >= 0) {
                exit = &candidate;
                break;
            }
        }
        // 1e9 stands for no limit, since PlanSpeeds caps every point at kTopSpeed.
        path.AddCurve(shape.entry, *exit, shape.jump ? kJumpSpeed : 1e9f);
        // Must follow the jump's own curve: it acts on the points added next, which belong to
        // whatever comes after the jump.
        if (shape.jump) path.LimitAhead(kLanding, kJumpSpeed);
        end = *exit;
        piece = next;
    }

    // On to the nearest finish point past the end of the road, then straight on.
    const Vec3* finish = nullptr;
    for (const Vec3& point : finishes) {
        if (glm::length(point - end.position) > kFinishReach) continue;
        if (!finish || glm::length(point - end.position) < glm::length(*finish - end.position)) finish = &point;
    }
    if (finish && glm::length(*finish - end.position) > kSpacing) {
        const Vec3 onward = Level(*finish - end.position);
        // A finish point that lies back from the road's direction would turn the curve's end
        // around, so the road's own direction is kept then.
        path.AddCurve(end, {*finish, glm::dot(onward, Level(end.direction)) > 0 ? onward : Level(end.direction)});
        // The curve's last point is the finish itself, so the one before it gives the direction in
        // which the path arrives there.
        end = {*finish, Level(*finish - path.points_[path.points_.size() - 2])};
    }
    path.AddCurve(end, {end.position + Level(end.direction) * kRunOut, Level(end.direction)});
    path.PlanSpeeds();
    return path;
}

RoadPath RoadPath::OfLevel(Vec3 start, Vec3 heading) {
    std::vector<RoadPieceShape> pieces;
    for (const Ref<RoadPieces>& piece : Scenes::FindComponents<RoadPieces>()) {
        RoadPieceShape shape{JointOf(piece->GetTransform()), {}, static_cast<bool>(piece->Owner().Get<RampGizmo>())};
        std::vector<RoadJoint> others;
        for (Transform* child : piece->GetTransform().Children()) {
            const std::string& name = child->Owner().Name();
            if (name.find("Tip") == std::string::npos || !child->Owner().Active()) continue;
            (name == "Tip" ? shape.exits : others).push_back(JointOf(*child));
        }
        shape.exits.insert(shape.exits.end(), others.begin(), others.end());
        // Follow raises an error on a piece without exits, so such pieces are dropped here.
        if (!shape.exits.empty()) pieces.push_back(shape);
    }
    std::vector<Vec3> finishes;
    for (const Ref<FinishPoint>& finish : Scenes::FindComponents<FinishPoint>()) {
        finishes.push_back(finish->GetTransform().Position());
    }
    if (pieces.empty()) throw Error("the level has no road pieces to follow");
    return Follow(start, heading, pieces, finishes);
}

void RoadPath::Add(Vec3 point, float limit) {
    // Points closer than 1 mm are dropped, so the distances strictly increase.
    if (!points_.empty() && glm::length(point - points_.back()) < 1e-3f) return;
    distances_.push_back(points_.empty() ? 0 : distances_.back() + glm::length(point - points_.back()));
    points_.push_back(point);
    limits_.push_back(limit);
    if (pendingFor_ > 0) {
        limits_.back() = std::min(limits_.back(), pendingLimit_);
        // Uses up the pending stretch by the gap just covered. With 8 m pending and points 1 m
        // apart, the next eight points get the limit.
        pendingFor_ -= distances_.size() > 1 ? distances_.back() - distances_[distances_.size() - 2] : 0;
    }
}

void RoadPath::LimitAhead(float distance, float limit) {
    // Replaces a stretch still pending rather than adding to it.
    pendingFor_ = distance;
    pendingLimit_ = limit;
}

// Leaves out `from`, which should already be near the path's last point. Where a piece begins a
// little away from the last exit, the curve's first point bridges the gap with a straight segment.
void RoadPath::AddCurve(const RoadJoint& from, const RoadJoint& to, float limit) {
    const float chord = glm::length(to.position - from.position);
    if (chord < 1e-3f) return;
    // A cubic through both ends along both directions; its tangents' length follows a circular arc of that turn.
    const float turn = Radians(AngleBetween(Level(from.direction), Level(to.direction)));
    // A quarter turn gives 2 × 0.414 / 0.707 ≈ 1.17 chords. The ratio tends to 1 as the turn
    // vanishes, where the formula itself would be 0 / 0.
    const float stretch = turn > 1e-3f ? 2 * std::tan(turn / 4) / std::sin(turn / 2) : 1;
    const Vec3 t0 = Normalized(from.direction) * chord * stretch;
    const Vec3 t1 = Normalized(to.direction) * chord * stretch;
    const int steps = std::max(1, static_cast<int>(std::ceil(chord * stretch / kSpacing)));
    for (int step = 1; step <= steps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        const float t2 = t * t, t3 = t2 * t;
        Add(from.position * (2 * t3 - 3 * t2 + 1) + t0 * (t3 - 2 * t2 + t) + to.position * (-2 * t3 + 3 * t2) +
                t1 * (t3 - t2),
            limit);
    }
}

// Needs at least one point, which Follow provides by adding the start.
void RoadPath::PlanSpeeds() {
    const std::size_t count = points_.size();
    speeds_.assign(count, kTopSpeed);
    for (std::size_t i = 0; i < count; ++i) speeds_[i] = std::min(kTopSpeed, limits_[i]);
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const Vec3 in = Level(points_[i] - points_[i - 1]);
        const Vec3 out = Level(points_[i + 1] - points_[i]);
        const float span = 0.5f * (distances_[i + 1] - distances_[i - 1]);
        const float bend = Radians(AngleBetween(in, out)) / std::max(span, 1e-3f);  // 1/m
        // From v² × bend = grip: a bend of 20 m radius allows √(4.5 × 20) ≈ 9.5 m/s, and one wider
        // than 50 m does not slow the car at all. Slopes do not count, as both directions are
        // levelled.
        if (bend > 1e-4f) speeds_[i] = std::min(speeds_[i], std::sqrt(kSideGrip / bend));
    }
    // Slow down in time for each bend.
    for (std::size_t i = count - 1; i-- > 0;) {
        const float gap = distances_[i + 1] - distances_[i];
        speeds_[i] = std::min(speeds_[i], std::sqrt(speeds_[i + 1] * speeds_[i + 1] + 2 * kBrakeGrip * gap));
    }
}

float RoadPath::Project(Vec3 position, float near) const {
    if (points_.size() < 2) return 0;
    // A negative `near` searches the whole path. Otherwise only the stretch from 15 m behind to 40
    // m ahead counts, so the result cannot leap to another part of the road that passes close by.
    // With no segment in that stretch, `near` comes back unchanged.
    const float from = near < 0 ? 0 : near - 15;
    const float to = near < 0 ? Length() : near + 40;
    float best = near < 0 ? 0 : near;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        if (distances_[i + 1] < from || distances_[i] > to) continue;
        const Vec3 a = points_[i], b = points_[i + 1];
        const Vec3 ab = b - a;
        const float t = Clamp01(glm::dot(position - a, ab) / std::max(glm::dot(ab, ab), 1e-6f));
        const float distance = glm::length(position - (a + ab * t));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = distances_[i] + t * (distances_[i + 1] - distances_[i]);
        }
    }
    return best;
}

Vec3 RoadPath::At(float distance) const {
    if (points_.empty()) return Vec3(0);
    if (distance <= 0) return points_.front();
    if (distance >= Length()) return points_.back();
    // The last point at or before `distance`: with points at 0, 1 and 2 m, 1.25 gives index 1 and
    // t = 0.25. The checks above ensure that a next point exists.
    const std::size_t i =
        std::size_t(std::upper_bound(distances_.begin(), distances_.end(), distance) - distances_.begin()) - 1;
    const float t = (distance - distances_[i]) / std::max(distances_[i + 1] - distances_[i], 1e-6f);
    return points_[i] + (points_[i + 1] - points_[i]) * t;
}

// Taken across 2 m, which smooths the corners between segments; At stops at the path's ends, so
// there it spans less.
Vec3 RoadPath::Heading(float distance) const { return Level(At(distance + 1) - At(distance - 1)); }

float RoadPath::SafeSpeed(float distance) const {
    if (speeds_.empty()) return kTopSpeed;
    // The speed of the point at or before `distance`, not blended with the next; distances off
    // either end take the end point's.
    const std::size_t i = std::size_t(std::max<std::ptrdiff_t>(
        0, std::upper_bound(distances_.begin(), distances_.end(), distance) - distances_.begin() - 1));
    return speeds_[std::min(i, speeds_.size() - 1)];
}

}  // namespace dustline

#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace dustline {

/// A road piece as the driver reads it: where it begins, heading along its +z, and its connection points, each
/// where the next piece's origin goes and facing the way the road goes on.
struct RoadJoint {
    Vec3 position{0};
    Vec3 direction{0, 0, 1};
};
struct RoadPieceShape {
    RoadJoint entry;
    /// The plain connection point first, then an intersection's other exits.
    std::vector<RoadJoint> exits;
    /// A jump or a ramp, taken slower so that the car lands on its wheels.
    bool jump = false;
};

/// The way along a level's road, a point every metre or so: from where the car stands, piece after joining piece,
/// on to the finish and a little beyond.
class RoadPath {
public:
    /// Follows the pieces from the one that begins nearest `start`. Raises an error when no piece begins within reach.
    static RoadPath Follow(Vec3 start, Vec3 heading, const std::vector<RoadPieceShape>& pieces,
                           const std::vector<Vec3>& finishes);
    /// The same for the pieces of the running scenes, with their finish points.
    static RoadPath OfLevel(Vec3 start, Vec3 heading);

    const std::vector<Vec3>& Points() const { return points_; }
    float Length() const { return distances_.empty() ? 0 : distances_.back(); }
    /// How many pieces the path crosses.
    int PieceCount() const { return pieceCount_; }

    /// The distance along the path of the point nearest `position`, looked for near `near` (from the start when
    /// negative), so that a road that passes close to itself does not make the car jump ahead.
    float Project(Vec3 position, float near = -1) const;
    Vec3 At(float distance) const;
    /// The direction of travel there, level.
    Vec3 Heading(float distance) const;
    /// The fastest that the car should go there, m/s, to make every bend after it.
    float SafeSpeed(float distance) const;

private:
    void Add(Vec3 point, float limit = 1e9f);
    /// Holds the next `distance` metres added to at most `limit`.
    void LimitAhead(float distance, float limit);
    void AddCurve(const RoadJoint& from, const RoadJoint& to, float limit = 1e9f);
    void PlanSpeeds();

    std::vector<Vec3> points_;
    std::vector<float> distances_;
    std::vector<float> speeds_;
    std::vector<float> limits_;  // m/s at each point, from the pieces
    int pieceCount_ = 0;
    float pendingFor_ = 0, pendingLimit_ = 0;
};

}  // namespace dustline

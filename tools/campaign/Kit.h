#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace dustline::campaign {

/// A child that a template brings, as the editor's capture records it.
struct Part {
    std::string name;
    Vec3 position{0};
    Vec3 rotation{0};  // degrees
};

/// Where a next piece's origin goes, in the piece's own frame; `yaw` in degrees to the right.
struct Exit {
    std::string name;
    Vec3 position{0};
    float yaw = 0;
};

enum class Width { Wide, Normal, Narrow };

/// A piece of the newer road set as the campaign lays it.
struct Piece {
    std::string kind;  // "StraightWide"
    std::string name;  // the template's name, which records store
    std::vector<Part> parts;
    std::vector<Exit> exits;  // the plain "Tip" first
    /// The middle of the driven surface every metre or so, from the origin to the plain exit.
    std::vector<Vec3> centre;
    float length = 0;  // m along the centre
    float turn = 0;    // degrees to the right at the plain exit
    float radius = 0;  // m, of a curve; 0 for a straight
    float rise = 0;    // m
    float top = 0;     // m beside the centre that the road takes up at its own height
    float reach = 0;   // m beside the centre that the road and its rock take up, at their widest
    float depth = 1;   // m down to where the rock is widest
    Width entry = Width::Normal, exit = Width::Normal;
    bool jump = false, ramp = false, rough = false, bridge = false, fork = false;
};

/// A thing that a road keeps clear of: a disc seen from above, up to a height.
struct Obstacle {
    Vec2 centre{0};
    float radius = 0;
    float top = 0;
};

/// A template of decor or a prop, with the size of its drawing.
struct Prop {
    std::string name;
    Bounds bounds;
};

/// What the campaign builds from: the road set, the lines, the props and the worlds' scenery, read from the baked
/// content folder.
class Kit {
public:
    explicit Kit(const std::string& contentFolder);

    const Piece& Named(const std::string& kind) const;
    bool Has(const std::string& kind) const { return pieces_.contains(kind); }
    /// Every piece that starts at that width.
    std::vector<const Piece*> Starting(Width width) const;

    const std::vector<Part>& StartLine() const { return startLine_; }
    const std::vector<Part>& FinishLine() const { return finishLine_; }
    /// The boxes of the start and finish lines' slabs, gateways and mountains, each in its line's frame.
    const std::vector<Bounds>& StartZone() const { return startZone_; }
    const std::vector<Bounds>& FinishZone() const { return finishZone_; }
    const std::vector<Part>& CheckPointParts() const { return checkPoint_; }

    /// The scenery of a world's scene that stands tall enough to meet a road.
    const std::vector<Obstacle>& Scenery(const std::string& scene) const;
    const Prop& Decor(const std::string& name) const;

private:
    std::map<std::string, Piece> pieces_;
    std::vector<Part> startLine_, finishLine_, checkPoint_;
    std::vector<Bounds> startZone_, finishZone_;
    std::map<std::string, std::vector<Obstacle>> scenery_;
    std::map<std::string, Prop> decor_;
};

}  // namespace dustline::campaign

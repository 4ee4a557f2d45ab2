#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace dustline {

/// A road piece's neighbours along the road.
class RoadPieces final : public Component {
public:
    Ref<SceneObject> previousPiece;
    Ref<SceneObject> nextPiece;
    Ref<Renderer> childRenderer;  // the first on or below the piece
    Vec3 centerPos{0};            // the world centre of that renderer's bounds

    /// Links `go` as the next piece when the collider beside this piece's renderer overlaps, or touches, the first
    /// collider on or below `go` (as boxes in world space).
    void DetectRoads(Ref<SceneObject> go);

    void Describe(Members& members) override;
};

/// Parts of an environment piece that the level editor takes away when it builds the piece, and that the game's
/// main scene never shows.
class SeperatedEnviroments final : public Component {
public:
    std::vector<Ref<SceneObject>> currentEnvironmentParts;

    void DeleteInComeEnv();

    void Describe(Members& members) override;

protected:
    void OnCreate() override;
};

}  // namespace dustline

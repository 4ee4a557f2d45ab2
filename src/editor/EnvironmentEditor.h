#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Template.h"

namespace dustline {

class EditorTestDulk;
class Label;

/// The environment design mode: a copy of a decoration template follows the mouse over a ray plane, turns with R
/// and F about the axis chosen with 1 to 3, scales with LeftShift+T and G, and Return stamps a copy of it into the
/// level's environment. Home lays the ground template. The follower itself stays outside the level.
class EnvironmentEditor final : public Component {
public:
    enum class RotationAxis { X, Y, Z };

    /// The design mode is on.
    static bool& IsEnvironmentDesign();

    Ref<EditorTestDulk> editorDulk;
    Ref<Label> placementModeInfoText, rotationInfoText;
    Ref<SceneObject> environmentRoot;
    std::vector<TemplatePtr> newEnvironmentObjects;
    int pieceIndex = 0;
    Ref<SceneObject> inspectedObject;     // the follower
    Ref<SceneObject> instantiatedObject;  // the mini preview
    Vec3 currentZeroRotation{0};
    TemplatePtr placingGroundObject;
    Ref<SceneObject> planeObjectForRaycast;
    LayerMask controlMask{~0u};
    int rotationAxisIndex = 0;
    RotationAxis rotAxis = RotationAxis::X;
    /// Where the mini preview stands, for its own camera.
    Vec3 miniPreviewPosition{103, 82, 105};

    void ChangeMode();
    void IncreasePieces();
    void DecreasePieces();
    void InstantiatePiece(const TemplatePtr& piece);
    void MiniObject(const TemplatePtr& piece);
    void MoveRotateScaleObject();
    void PlaceGround();
    /// A copy at that place and rotation under the environment root.
    Ref<SceneObject> PlaceEnvironment(const SceneObject& environmentToPlace, Vec3 position, Quat rotation);
    void ChangeRotationAxis();
    void SetZeroRotation();

    void Describe(Members& members) override;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void OnUpdate() override;
    void Step(int by);
    /// A popup is open or a field takes the keys.
    bool KeysTaken() const;

    float time_ = 0;
    bool keysStill_ = false, popupLastFrame_ = false;
};

}  // namespace dustline

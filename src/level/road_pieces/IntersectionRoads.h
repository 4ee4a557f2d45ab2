#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace dustline {

/// Shows, with an arrow above an intersection, which of its exits the next piece will join.
class IntersectionRoads final : public Component {
public:
    TemplatePtr arrowToShowTip;
    /// At most one per intersection; it goes with the intersection.
    Ref<SceneObject> instantiatedArrow;
    bool isRightTip = false;
    bool isLeftTip = false;
    bool isForwardTip = false;

    // The exits and the arrow's place: direct children, looked up each time.
    Ref<SceneObject> rightTip() const { return Owner().FindChild("TipRight"); }
    Ref<SceneObject> leftTip() const { return Owner().FindChild("TipLeft"); }
    Ref<SceneObject> forwardTip() const { return Owner().FindChild("TipFront"); }
    Ref<SceneObject> arrowSpawnPoint() const { return Owner().FindChild("ArrowSpawnPoint"); }

    /// Makes the arrow if there is none, puts it on its spawn point and clears the choice of exit.
    void SetAllFalse();
    /// Both mirror the intersection's root.
    void TurnLeft();
    void TurnRight();

    void Describe(Members& members) override;

protected:
    void OnDestroy() override;

private:
    void OnUpdate() override;
};

}  // namespace dustline

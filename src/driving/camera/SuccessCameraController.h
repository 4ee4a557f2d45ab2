#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "frame/vehicle/CameraRig.h"

namespace dustline {

/// After the finish: the camera keeps its offset to the car and circles it slowly from where the chase camera left
/// it, looking at it all the while.
class SuccessCameraController final : public Component, public IFinishCamera {
public:
    Ref<Transform> Target;
    /// The target's position at the previous frame.
    Vec3 prePosition{0};

    /// Starts from the target's position and looks at it.
    void Reset();
    void Describe(Members& members) override;

private:
    void OnUpdate() override;
};

}  // namespace dustline

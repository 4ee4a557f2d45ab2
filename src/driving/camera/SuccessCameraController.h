#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "frame/vehicle/CameraRig.h"

namespace dustline {

/// After the finish: the camera keeps its offset to the car and circles it slowly.
class SuccessCameraController final : public Component, public IFinishCamera {
public:
    Ref<Transform> Target;

    /// Looks at the target from where the camera is.
    void Reset();
    void Describe(Members& members) override;

private:
    void OnUpdate() override;

    Vec3 prePosition_{0};
};

}  // namespace dustline

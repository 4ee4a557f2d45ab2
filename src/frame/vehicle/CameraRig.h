#pragma once

#include "engine/scene/Transform.h"

namespace dustline {

/// What the vehicle model asks of the in-level camera rig: a component on the object tagged "MainCamera".
class ICameraRig {
public:
    enum class Mode { SmoothFollow, MouseOrbit };

    virtual ~ICameraRig() = default;
    virtual void SetMode(Mode mode) = 0;
    /// The chasing view: m behind and above the target, and how high in the picture the target sits (0 to 1).
    virtual void SetFollowView(float distance, float height, float viewHeightRatio) = 0;
    virtual void SetTarget(Ref<Transform> target) = 0;
};

/// The camera that circles the car at the finish, on the same object; a new start switches it off.
class IFinishCamera {
public:
    virtual ~IFinishCamera() = default;
};

}  // namespace dustline

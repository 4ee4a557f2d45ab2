#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace dustline {

/// The editor's camera: flies with W, A, S, D and Q, E (faster with LeftShift), turns with a drag of the mouse,
/// moves along its view with the scroll wheel, and glides to look at a new piece.
class EditorCamView final : public Component {
public:
    float speed = 40;        // m/s
    float fastFactor = 4;    // with LeftShift
    float turnSpeed = 0.2f;  // degrees a pixel
    float scrollStep = 10;   // m a notch
    float glideTime = 0.4f;  // s
    /// How far from the target it stands when it glides to one, in m.
    float targetDistance = 60;

    /// Glides so that the camera looks at the object from where it looks now.
    void SetCameraTargetWithAnim(Ref<SceneObject> target);

    void Describe(Members& members) override;

private:
    void OnUpdate() override;

    Vec3 glideFrom_{0}, glideTo_{0};
    float glideLeft_ = 0;
};

}  // namespace dustline

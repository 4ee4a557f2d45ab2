#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace dustline {

/// The editor's camera: flies with W, A, S, D and Q, E (faster with LeftShift), turns with a drag of the mouse,
/// moves along its view with the scroll wheel, and glides to look at a new piece. The piece looked at last is the
/// target; a second, small camera only turns to keep it in view.
class EditorCamView final : public Component {
public:
    float speed = 40;        // m/s
    float fastFactor = 4;    // with LeftShift
    float turnSpeed = 0.2f;  // degrees a pixel
    float scrollStep = 10;   // m a notch
    float glideTime = 0.4f;  // s
    /// How far from the target it stands when it glides to one, in m.
    float targetDistance = 60;
    /// The camera that flies; the object carrying this component when unset.
    Ref<Camera> camera;
    /// Stays where it is and only turns to look at the target, once there is one.
    Ref<Camera> smallCamera;
    /// The target stays where it is when a piece is looked at.
    bool freeCamera = false;
    /// Keys and mouse do nothing; a glide to a piece still runs.
    bool inputDisabled = false;

    /// Looks at the object at once: the camera stands back from it along its view.
    void SetCameraTarget(Ref<SceneObject> target);

    /// Glides so that the camera looks at the object from where it looks now.
    void SetCameraTargetWithAnim(Ref<SceneObject> target);

    void Describe(Members& members) override;

private:
    void OnUpdate() override;
    Transform& Moving();
    /// Makes the object the target, unless the camera is free; false when it is not.
    bool Aim(const Ref<SceneObject>& target);

    std::optional<Vec3> target_;
    Vec3 glideFrom_{0}, glideTo_{0};
    float glideLeft_ = 0;
};

}  // namespace dustline

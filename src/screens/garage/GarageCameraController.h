#pragma once

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

namespace dustline {

/// Raised by nobody; the focus pair below is reached through its mediator alone.
enum class CameraEvent { FocusToTarget };

/// Orbits the garage camera round `target` under one-finger drags, with a smoothed follow, and shifts it `xShift`
/// units to its left after aiming, which the garage hub uses to make room for its tabs. It sits on the parent of the
/// main camera.
class GarageCameraController : public View {
public:
    Ref<Transform> target;
    Ref<Camera> garageCamera;
    float radius = 12;           // m from the target, horizontally
    float xSensitivity = 0.01f;  // radians a pixel
    float ySensitivity = 0.01f;  // m a pixel
    float xShift = 0;            // m to the camera's left
    bool locked = false;

    static constexpr float kFirstPhase = -11.5f;  // radians round the target
    static constexpr float kFirstHeight = 1.5f;   // m above it
    static constexpr float kLowest = 0.2f, kHighest = 3;
    static constexpr float kFollowSeconds = 2;

    void Describe(Members& members) override;

    /// Eases `xShift` to `x` in a second, unless a focus move is running.
    void MoveToTarget(float x);
    /// Flies the camera to the child "View" of `object` while it turns toward the object; the orbit stops.
    void FocusObject(Ref<SceneObject> object);
    /// Flies back to where the focus began; the orbit resumes when it arrives.
    void CameraRelease();
    void OnPopupOpened() { locked = true; }
    void OnPopupClosed() { locked = false; }
    void Reset() {}

    float XPhase() const { return xPhase_; }
    float YPhase() const { return yPhase_; }
    float YPhaseTarget() const { return yPhaseTarget_; }
    bool StandardMode() const { return standardMode_; }

protected:
    /// While it is enabled, a second finger is ignored; afterwards the earlier setting comes back.
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    bool multiTouchBefore_ = true;
    Vec2 lastPos_;
    Vec2 delta_;
    float xPhase_ = 0, yPhase_ = 0, xPhaseTarget_ = 0, yPhaseTarget_ = 0;
    bool standardMode_ = true;
    Vec3 lastCameraPosition_;
    Quat lastCameraRotation_{1, 0, 0, 0};
    Tween focusTween_;
};

/// The focus pair's way in; no context binds it.
class GarageCameraMediator : public Mediator<GarageCameraController> {
public:
    void OnCameraFocus(Ref<SceneObject> object) { view->FocusObject(object); }
    void OnCameraRelease() { view->CameraRelease(); }
};

}  // namespace dustline

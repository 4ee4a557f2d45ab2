#pragma once

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace dustline {

/// The editor's fly camera. It keeps looking at a target object, "CameraTarget", which placing and selecting glide
/// onto the piece concerned. Q and E lower and raise camera and target, W and S carry both forward and back and pull
/// the camera toward the target or push it away, A and D slide the camera sideways and stop the looking until the
/// next target; LeftShift makes every step ten times as long. A drag pans, a double click closes 0.6 of the way to
/// the target, the wheel 0.13 of it. Every step is by the frame, not by the second.
class EditorFlyCamera : public Component {
public:
    /// The camera that moves ("Camera"); the one on this object when the scene names none.
    Ref<Camera> camera;
    /// A second camera that only turns to look at the target ("SmallCamera").
    Ref<Camera> smallCamera;
    /// The target stays where it is when a piece is looked at.
    bool freeCamera = false;
    /// Keys and mouse do nothing and the camera does not turn; a target still glides.
    bool inputDisabled = false;

    /// Puts the target on the object at once, and looks at it again.
    void SetCameraTarget(Ref<SceneObject> data);
    /// Glides the target onto the object in a second, and looks at it again.
    void SetCameraTargetWithAnim(Ref<SceneObject> data);

    Ref<SceneObject> Target() const { return target_; }
    bool DontLookTarget() const { return dontLookTarget; }

    void Describe(Members& members) override;

protected:
    /// The second variant makes its target as the scene starts, and leaves presses and drags over the UI alone.
    explicit EditorFlyCamera(bool uiAware) : uiAware_(uiAware) {}
    void MakeTarget();
    void OnLateUpdate() override;

private:
    const bool uiAware_;
    Ref<SceneObject> target_;
    Tween glide_;
    Vec3 mouseMoveLastPos{0}, mouseMoveDelta{0};
    Vec3 mouseRotateDelta{0}, mouseRotateLastPos{0};
    float mouseButtonDownTime = -1000;
    bool dontLookTarget = false;
};

/// The editor's camera, on the scene's main camera; its target is made with it.
class EditorCamView final : public EditorFlyCamera {
public:
    EditorCamView() : EditorFlyCamera(false) {}

protected:
    void OnCreate() override { MakeTarget(); }
};

/// The same camera for a scene with buttons over its view: the target comes as the scene starts, and presses and
/// drags over the UI neither zoom nor pan.
class EditorCameraView final : public EditorFlyCamera {
public:
    EditorCameraView() : EditorFlyCamera(true) {}

protected:
    void OnFirstFrame() override { MakeTarget(); }
};

}  // namespace dustline

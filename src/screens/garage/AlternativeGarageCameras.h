#pragma once

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "mvc/View.h"

// Garage cameras that the game's flow does not drive; a stage may place them for a different look.
namespace dustline {

/// Tilts round the car under vertical drags, its pitch held between `Minimum` and `Maximum`, standing back along
/// its view as it rises.
class GarageCameraControllerOld : public Component {
public:
    Ref<Transform> Target;
    float Minimum = 10;  // degrees of pitch
    float Maximum = 65;

    void Describe(Members& members) override;
    void Reset() {}

protected:
    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    Vec2 downPoint_;
    Vec3 offset_;
};

/// A dolly between two pairs of anchors: the camera slides from `CameraStart` to `CameraEnd` while its look-at
/// point slides from `TargetStart` to `TargetEnd`, bowing back by up to a unit in the middle.
class GarageSetupController : public Component {
public:
    Ref<Transform> Target, TargetStart, TargetEnd;
    Ref<Transform> Camera, CameraStart, CameraEnd;
    int Presicion = 500;       // pixels of drag for the whole travel
    float CurveD = 2;          // the bow's depth is the square root of CurveD × distance from the nearer end
    float CurrentStep = 0.5f;  // 0 at the start anchors, 1 at the end ones

    void Describe(Members& members) override;
    void Reset() {}
    void CalculatePosition();

protected:
    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    Vec2 downPoint_;
    float targetDistance_ = 0, cameraDistance_ = 0;
};

namespace Garage {

/// A free-flight camera for looking at the stage on a desktop: Q and E lower and raise, W and S move toward and
/// away from the target, A and D slide sideways, the mouse drags the view, the wheel and a double click zoom.
/// No mediator takes it.
class EditorCameraView : public View {
public:
    Ref<dustline::Camera> Camera;
    Ref<dustline::Camera> SmallCamera;
    Ref<SceneObject> target;  // a "CameraTarget" of its own, made on the first frame
    bool freeCamera = false;
    bool inputDisabled = false;
    bool dontLookTarget = false;

    void Describe(Members& members) override;
    void Reset() {}
    /// Looks at `object` again; unless the camera flies free, the target moves there.
    void SetCameraTarget(Ref<SceneObject> object);

protected:
    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    Vec2 mouseMoveLastPos_, mouseMoveDelta_;
    float mouseButtonDownTime_ = -1;  // s of physics time
};

}  // namespace Garage
}  // namespace dustline

#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "frame/level/ILevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

namespace dustline {

/// The level map's camera: it looks straight at the map, eases towards where a drag points, never shows more than a
/// unit beyond the map's drawn area, and drifts the clouds against its pan. On an orthographic camera.
class RouteCamera : public View {
public:
    static constexpr float kSensitivity = 0.01f;  // world units per pixel of drag
    static constexpr float kFarDepth = -20;       // where it opens, before it eases in
    static constexpr float kDepth = -2;

    /// Child i - 1 is the marker of level i.
    Ref<Transform> markers;
    Ref<Transform> clouds;
    float mouseSensitivity = kSensitivity;
    float smoothing = 1.5f;  // easing rate a second
    /// The map's drawn area, whose bounds hold the camera in.
    Ref<Renderer> range;

    void Describe(Members& members) override;

    /// Takes the allowed range from the map's bounds and the view's size.
    void Init();
    /// Puts the camera on the marker of `level`, or half-way from the one before when that level was just unlocked.
    void Center(int level, bool unlocked);
    void KeepInRange();
    void MoveClouds();

    Vec3 Target() const { return target_; }
    /// The allowed centre: x from, x to, y from, y to.
    Vec4 AllowedRange() const { return range_; }

private:
    void OnUpdate() override;
    void OnLateUpdate() override;

    Vec2 pressPointer_{0};
    Vec3 pressCamera_{0};
    Vec3 target_{0};
    Vec4 range_{0};
};

class RouteCameraMediator : public Mediator<RouteCamera> {
    Inject<ILevelModel> levelModel{this};
    Inject<IPlayerModel> playerModel{this};

    void OnRegister() override;
};

}  // namespace dustline

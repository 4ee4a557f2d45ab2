#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace dustline {

/// What a camera does to its viewport before it draws.
enum class CameraClear { Sky, Color, Depth, Nothing };

/// Draws the layers of its mask into a part of the screen. Cameras draw in the order of their depth, lowest first.
class Camera final : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60;      // degrees, vertical
    float orthographicSize = 5;  // m, half the view's height
    float nearClip = 0.3f;       // m
    float farClip = 1000;        // m; the quality level's draw distance may cut it shorter
    float depth = 0;
    LayerMask cullingMask;
    CameraClear clearFlags = CameraClear::Sky;
    Color background = Color::Hex(0x6fa8dc);
    Vec4 viewport{0, 0, 1, 1};  // x, y, width, height: shares of the screen, from the lower left

    /// The active, enabled camera tagged "MainCamera"; empty when there is none.
    static Ref<Camera> Main();

    void Describe(Members& members) override;

    /// Its viewport in pixels, from the lower left.
    Rect PixelRect() const;
    float Aspect() const;
    /// How far it draws at the current quality level.
    float DrawDistance() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    /// x and y in pixels from the lower left, z the distance in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The inverse: z is the distance in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// From the near plane through the pixel.
    Ray ScreenPointToRay(Vec2 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace dustline

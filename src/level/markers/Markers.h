#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dustline {

class InputField;
class LevelView;
class Slider;

/// Where markers draw their wire shapes: the level editor's view. The running game never draws them.
class MarkerCanvas {
public:
    virtual void Line(Vec3 from, Vec3 to, Color color) = 0;

    /// Twelve edges; a size of zero on an axis gives a flat rectangle.
    void WireBox(Vec3 centre, Vec3 size, Color color);
    /// Three great circles, about the world axes.
    void WireSphere(Vec3 centre, float radius, Color color);
    void Ray(Vec3 from, Vec3 direction, Color color) { Line(from, from + direction, color); }

protected:
    ~MarkerCanvas() = default;
};

/// A component that shows its object's role in the level editor as wire shapes, and does nothing else.
class Marker : public Component {
public:
    /// With the object's world position and forward direction.
    virtual void DrawMarker(MarkerCanvas& canvas) const = 0;
};

/// Every marker on an active object of the loaded scenes, in scene order.
void DrawMarkers(MarkerCanvas& canvas);

/// A checkpoint: a yellow box with an arrow head along the object's forward direction.
class CheckPointGizmo final : public Marker {
public:
    void DrawMarker(MarkerCanvas& canvas) const override;
};

/// A start point: a green rectangle with the checkpoint's arrow head.
class StartPointGizmo final : public Marker {
public:
    void DrawMarker(MarkerCanvas& canvas) const override;
};

/// A finish point: a red rectangle.
class FinishPointGizmo final : public Marker {
public:
    void DrawMarker(MarkerCanvas& canvas) const override;
};

/// A ramp: a wire sphere.
class RampGizmo final : public Marker {
public:
    Color color = kRed;
    float size = 2;  // m, the sphere's radius

    void Describe(Members& members) override;
    void DrawMarker(MarkerCanvas& canvas) const override;
};

/// A road connection point: a green arrow along the object's forward direction.
class RoadConnectionGizmo final : public Marker {
public:
    float arrowHeadAngle = 30;     // degrees from straight back
    float arrowHeadLength = 0.2f;  // m, also the shaft's length

    void Describe(Members& members) override;
    void DrawMarker(MarkerCanvas& canvas) const override;
};

/// Data-only parts of authoring scenes.
class StartLineValueSetter final : public Component {
public:
    Ref<Slider> yRotSlider, yPosSlider, zPosSlider, xPosSlider;
    Ref<InputField> startLineRotationXValueInputField, startLinePositionZValueInputField,
        startLineRotationYValueInputField;
    Vec3 startPosition{0};
    Ref<LevelView> levelV;
    void Describe(Members& members) override;
};
class DrawNormals final : public Component {};
class Line final : public Component {
public:
    Vec3 p0{0}, p1{0};
    void Describe(Members& members) override;
};

}  // namespace dustline

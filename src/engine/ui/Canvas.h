#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace dustline {

class Camera;

enum class CanvasMode {
    Screen,  // over the world, in pixels of the screen
    World,   // a flat board in the world, seen through the main camera; its RectLayout gives its size in units
};

/// The root of a UI tree. Canvases are drawn after the world, lower sort orders first, each object after its
/// parent and its elder siblings. A canvas inside another is part of it, unless it overrides the sorting.
class Canvas final : public Component {
public:
    CanvasMode mode = CanvasMode::Screen;
    int sortOrder = 0;
    /// For a canvas inside another: drawn on its own, at its own sort order.
    bool overrideSorting = false;
    /// What a world canvas is seen through; empty: the main camera.
    Ref<Camera> worldCamera;

    void Describe(Members& members) override;

    /// Draws on its own: a top canvas, or one that overrides the sorting.
    bool Separate() const;
    /// The top canvas above it, or itself.
    const Canvas& Root() const;
    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    /// Its rectangle's size in canvas units: the screen's size over the scale, or, in the world, its RectLayout's.
    Vec2 Size() const;

    /// Where a world point appears on the screen, in pixels from the lower left.
    Vec2 WorldToScreen(Vec3 world) const;
    /// The camera of the root canvas's world view.
    Ref<Camera> ViewCamera() const;
    /// The line in the world that a screen point covers; false when nothing sees this canvas.
    bool ScreenRay(Vec2 screen, Ray& ray) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

enum class ScaleMode {
    ConstantPixelSize,  // `scaleFactor` screen pixels to a unit
    ScaleWithScreen,    // the reference resolution scaled to the screen, by width, height or between them
};

/// Scales a canvas so that a layout made at the reference resolution holds on other screens.
class CanvasScaler final : public Component {
public:
    ScaleMode mode = ScaleMode::ScaleWithScreen;
    Vec2 referenceResolution{1280, 720};
    /// 0 follows the width, 1 the height; between, a geometric blend of the two.
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;

    void Describe(Members& members) override;

    float ScaleFor(Vec2 screen) const;
};

/// Every active, enabled canvas that draws on its own, lowest sort order first, equal ones in the order that they
/// were enabled.
std::vector<Canvas*> SeparateCanvases();

}  // namespace dustline

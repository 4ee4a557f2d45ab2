/*
 * Places canvases on the screen and lists those that draw on their own. Mode and scale come from
 * the topmost canvas, which a nested one finds through Root. For a screen canvas, world points
 * become pixels through one matrix, and pixels become rays through its inverse. Enabling and
 * disabling maintain a list in order of enabling, which SeparateCanvases filters and sorts at each
 * call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/PerRun.h"
#include "engine/render/Camera.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectLayout.h"

namespace dustline {

// Through the main camera; in WorldCanvas.cpp.
Vec2 WorldCanvasToScreen(const Canvas& root, Vec3 world);
bool WorldCanvasRay(const Canvas& root, Vec2 screen, Ray& ray);

namespace {

const Registered<Canvas> kCanvas;
const Registered<CanvasScaler> kCanvasScaler;

PerRun<std::vector<Ref<Canvas>>> enabledCanvases;

// Starts at the parent, so that a canvas on the object itself is not taken for the one above.
Canvas* CanvasAbove(const SceneObject& object) {
    const Ref<SceneObject> parent = object.Parent();
    return parent ? parent->GetInParents<Canvas>().Get() : nullptr;
}

/// From the canvas's world space to the screen, for a canvas on the screen.
Mat4 ScreenMatrix(const Canvas& canvas) {
    // The canvas's own origin lands in the middle of the screen: at 1280 by 720 and scale 2, local
    // (10, 0) shows at (660, 360).
    const Vec2 screen = Application::ScreenSize();
    const float scale = canvas.ScaleFactor();
    Mat4 toScreen = ComposeMatrix(Vec3(screen * 0.5f, 0), Quat(), Vec3(scale, scale, 1));
    return toScreen * Inverse(canvas.GetTransform().LocalToWorld());
}

}  // namespace

void Canvas::Describe(Members& members) {
    members.Field("mode", mode);
    members.Field("sortOrder", sortOrder);
    members.Field("overrideSorting", overrideSorting);
    members.Field("worldCamera", worldCamera);
}

void Canvas::OnEnable() { enabledCanvases->push_back(*this); }

void Canvas::OnDisable() {
    // References that have gone empty are cleared out as well.
    std::erase_if(*enabledCanvases, [this](const Ref<Canvas>& canvas) { return !canvas || canvas.Get() == this; });
}

bool Canvas::Separate() const { return overrideSorting || !CanvasAbove(Owner()); }

const Canvas& Canvas::Root() const {
    // Climbs past canvases that override the sorting too: that flag changes the draw order, not
    // the scale or mode.
    const Canvas* root = this;
    while (const Canvas* above = CanvasAbove(root->Owner())) root = above;
    return *root;
}

float Canvas::ScaleFactor() const {
    const Canvas& root = Root();
    if (root.mode == CanvasMode::World) return 1;
    const Ref<CanvasScaler> scaler = root.Owner().Get<CanvasScaler>();
    return scaler && scaler->Enabled() ? scaler->ScaleFor(Application::ScreenSize()) : 1;
}

Vec2 Canvas::Size() const {
    if (mode == CanvasMode::World || &Root() != this) {
        const Ref<RectLayout> layout = Owner().Get<RectLayout>();
        return layout ? layout->sizeDelta : Vec2();
    }
    return Application::ScreenSize() / ScaleFactor();
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
    const Canvas& root = Root();
    if (root.mode == CanvasMode::Screen) return Vec2(TransformPoint(ScreenMatrix(root), world));
    return WorldCanvasToScreen(root, world);
}

bool Canvas::ScreenRay(Vec2 screen, Ray& ray) const {
    const Canvas& root = Root();
    if (root.mode == CanvasMode::World) return WorldCanvasRay(root, screen, ray);
    const Mat4 fromScreen = Inverse(ScreenMatrix(root));
    ray.origin = TransformPoint(fromScreen, Vec3(screen, 0));
    ray.direction = Normalized(TransformVector(fromScreen, kForward));
    return true;
}

void CanvasScaler::Describe(Members& members) {
    members.Field("mode", mode);
    members.Field("referenceResolution", referenceResolution);
    members.Field("matchWidthOrHeight", matchWidthOrHeight);
    members.Field("scaleFactor", scaleFactor);
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
    // A reference side of 0 or less would break the division and the logarithm below.
    if (mode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return scaleFactor;
    // Blended as powers of two, so that double and half cancel out: for 1280 by 720 on a screen of
    // 2560 by 360 the logs are 1 and -1, and a match of 0.5 gives a scale of 1, where a plain
    // average gives 1.25.
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * Clamp01(matchWidthOrHeight));
}

std::vector<Canvas*> SeparateCanvases() {
    std::vector<Canvas*> all;
    for (const Ref<Canvas>& canvas : *enabledCanvases) {
        if (canvas && canvas->Running() && canvas->Separate()) all.push_back(canvas.Get());
    }
    std::stable_sort(all.begin(), all.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return all;
}

}  // namespace dustline

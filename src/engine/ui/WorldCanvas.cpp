/*
 * Maps world points to the screen and screen points to rays for a canvas, through the one camera
 * that its root picks.
 */
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace dustline {

Ref<Camera> Canvas::ViewCamera() const {
    const Canvas& root = Root();
    return root.worldCamera ? root.worldCamera : Camera::Main();
}

Vec2 WorldCanvasToScreen(const Canvas& root, Vec3 world) {
    const Ref<Camera> camera = root.ViewCamera();
    // Without a camera the point lands at -1e9 on both axes, far outside the screen, instead of
    // reporting failure.
    return camera ? Vec2(camera->WorldToScreenPoint(world)) : Vec2(-1e9f);
}

bool WorldCanvasRay(const Canvas& root, Vec2 screen, Ray& ray) {
    const Ref<Camera> camera = root.ViewCamera();
    if (!camera) return false;
    ray = camera->ScreenPointToRay(screen);
    return true;
}

bool WorldCanvasInView(const Canvas& root, Vec3 world) {
    const Ref<Camera> camera = root.ViewCamera();
    return camera && camera->WorldToScreenPoint(world).z > camera->nearClip;
}

}  // namespace dustline

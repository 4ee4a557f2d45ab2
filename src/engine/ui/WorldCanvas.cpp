#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace dustline {

Vec2 WorldCanvasToScreen(Vec3 world) {
    const Ref<Camera> camera = Camera::Main();
    return camera ? Vec2(camera->WorldToScreenPoint(world)) : Vec2(-1e9f);
}

bool WorldCanvasRay(Vec2 screen, Ray& ray) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return false;
    ray = camera->ScreenPointToRay(screen);
    return true;
}

bool WorldCanvasInView(Vec3 world) {
    const Ref<Camera> camera = Camera::Main();
    return camera && camera->WorldToScreenPoint(world).z > camera->nearClip;
}

}  // namespace dustline

/*
 * Turns a camera's fields and transform into view and projection matrices, and converts points
 * between the world and the screen. PixelRect underlies the aspect, and through it the projection
 * and both conversions, so they agree on the viewport. Results are worked out afresh on each call,
 * so changed fields need no notice. Enabling and disabling keep the camera in the render lists,
 * which Main searches.
 */
#include "engine/render/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/core/Application.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderLists.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"

namespace dustline {
namespace {

const Registered<Camera> kCamera;

}  // namespace

// With several tagged cameras, the first in the list wins.
Ref<Camera> Camera::Main() {
    const RenderLists::Lists* lists = RenderLists::IfAlive();
    if (!lists) return nullptr;
    for (Camera* camera : lists->cameras) {
        if (camera->Owner().Tag() == "MainCamera") return camera;
    }
    return nullptr;
}

void Camera::Describe(Members& members) {
    members.Field("orthographic", orthographic);
    members.Field("fieldOfView", fieldOfView);
    members.Field("orthographicSize", orthographicSize);
    members.Field("nearClip", nearClip);
    members.Field("farClip", farClip);
    members.Field("depth", depth);
    members.Field("cullingMask", cullingMask);
    members.Field("clearFlags", clearFlags);
    members.Field("background", background);
    members.Field("viewport", viewport);
}

// Rounds the edges and not the size, so that neighbouring viewports meet without a gap: on a
// screen 1001 pixels wide split at 0.5, one ends at 501 and the other starts there.
Rect Camera::PixelRect() const {
    const Vec2 screen = Application::ScreenSize();
    const Vec2 min = glm::floor(Vec2(viewport.x, viewport.y) * screen + 0.5f);
    const Vec2 max = glm::floor(Vec2(viewport.x + viewport.z, viewport.y + viewport.w) * screen + 0.5f);
    return {glm::clamp(min, Vec2(0), screen), glm::clamp(max, Vec2(0), screen)};
}

float Camera::Aspect() const {
    const Vec2 size = PixelRect().Size();
    // An empty viewport counts as square, which avoids a division by zero.
    return size.x > 0 && size.y > 0 ? size.x / size.y : 1.0f;
}

float Camera::DrawDistance() const {
    // Stays beyond the near plane whatever the limits: near 0.3, far 1000 and a quality limit of
    // 400 give 400, but near 300 gives 600.
    return std::max(nearClip * 2, std::min(farClip, Quality::Current().drawDistance));
}

Mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    // The scale is left out, so a scaled object does not distort the view.
    return Inverse(ComposeMatrix(transform.Position(), transform.Rotation()));
}

Mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic)
        return glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize,
                          nearClip, DrawDistance());
    // A field of view or near plane of zero would leave nothing to see.
    return glm::perspective(Radians(Clamp(fieldOfView, 1, 179)), aspect, std::max(nearClip, 0.01f), DrawDistance());
}

// A point behind a perspective camera still gets x and y, but mirrored, so callers must check z
// first. When w is zero the middle of the viewport is returned.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec4 view = ViewMatrix() * Vec4(world, 1);
    const Vec4 clip = ProjectionMatrix() * view;
    const Rect rect = PixelRect();
    const Vec2 ndc = clip.w != 0 ? Vec2(clip) / clip.w : Vec2(0);
    return {rect.min + (ndc * 0.5f + 0.5f) * rect.Size(), view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Rect rect = PixelRect();
    // At least one pixel, so that an empty viewport does not divide by zero.
    const Vec2 size = glm::max(rect.Size(), Vec2(1));
    const Vec2 ndc = (Vec2(screen) - rect.min) / size * 2.0f - 1.0f;
    Vec2 half = Vec2(orthographicSize * Aspect(), orthographicSize);
    // Half the view's height grows with the distance: at 60 degrees and 10 m it is tan(30°) · 10,
    // about 5.77 m.
    if (!orthographic) half = Vec2(Aspect(), 1) * (std::tan(Radians(fieldOfView) * 0.5f) * screen.z);
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * Vec3(ndc * half, screen.z);
}

// Takes two points under the pixel, 1 m apart in depth, so it works for both projections;
// orthographic rays come out parallel.
Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Vec3 near = ScreenToWorldPoint(Vec3(screen, nearClip));
    const Vec3 far = ScreenToWorldPoint(Vec3(screen, nearClip + 1));
    return {near, Normalized(far - near)};
}

void Camera::OnEnable() { RenderLists::Add(&RenderLists::Lists::cameras, this); }
void Camera::OnDisable() { RenderLists::Remove(&RenderLists::Lists::cameras, this); }

}  // namespace dustline

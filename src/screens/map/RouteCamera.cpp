/*
 * Moves the map's camera by easing it towards a target point. Registration works out the range
 * from the map's bounds and places the camera by the player's last level; after that, dragging
 * moves the target and each update brings the camera closer to it. The position is held in the
 * range after every move, and the clouds are shifted last so that they follow the held position.
 */
#include "screens/map/RouteCamera.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Members.h"
#include "engine/ui/Ui.h"

namespace dustline {
namespace {

const Registered<RouteCamera> kRouteCamera;

/// Raised to `low` when below it, else lowered to `high` when above it: with `low` above `high` (a map narrower
/// than the view) that gives `low` below it and `high` otherwise.
float Hold(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

}  // namespace

void RouteCamera::Describe(Members& members) {
    members.Field("Markers", markers);
    members.Field("Clouds", clouds);
    members.Field("MouseSensitivity", mouseSensitivity);
    members.Field("Smoothing", smoothing);
    members.Field("Range", range);
}

void RouteCamera::Init() {
    const Ref<Camera> camera = Owner().Get<Camera>();
    const float s = camera ? camera->orthographicSize : 5;
    const float a = camera ? camera->Aspect() : 16.0f / 9;
    const Bounds bounds = range ? range->WorldBounds() : Bounds{};
    if (!bounds.Empty()) {
        const Vec3 low = bounds.min, high = bounds.max;
        // Packed as lowest x, highest x, lowest y, highest y. With size 5, aspect 1.6 and a map
        // from -20 to 20 by -10 to 10, x runs from -12 to 12 and y from -6 to 6, which lets the
        // view pass the top and bottom edges by one unit.
        range_ = {low.x + s * a, high.x - s * a, low.y + s - 1, high.y - s + 1};
    }
    if (camera) camera->Owner().SetTag("MainCamera");
    GetTransform().SetRotation(Quat());
}

void RouteCamera::Center(int level, bool unlocked) {
    Vec3 centre = GetTransform().Position();
    if (markers && markers->ChildCount() > 0) {
        // Level 1 is child 0; levels outside the markers fall to the first or last one.
        const int child = std::clamp(level - 1, 0, markers->ChildCount() - 1);
        centre = markers->Child(child).Position();
        // While an unlock is pending, the camera stands midway between the new marker and the one
        // before: x of 10 and 6 give 8.
        if (level > 1 && unlocked) centre = (centre + markers->Child(std::max(child - 1, 0)).Position()) * 0.5f;
    }
    // Starts at another depth than the target's, so the updates that follow also ease along z.
    GetTransform().SetPosition({centre.x, centre.y, kFarDepth});
    target_ = {centre.x, centre.y, kDepth};
    KeepInRange();
    MoveClouds();
}

void RouteCamera::KeepInRange() {
    Vec3 position = GetTransform().Position();
    position.x = Hold(position.x, range_.x, range_.y);
    position.y = Hold(position.y, range_.z, range_.w);
    GetTransform().SetPosition(position);
}

void RouteCamera::MoveClouds() {
    // The clouds go a tenth of the way against the camera: at x 30 they stand at -3.
    if (clouds) clouds->SetPosition({GetTransform().Position().x / -10, 0, 0});
}

void RouteCamera::OnUpdate() {
    // The cap at 1 keeps a long frame from carrying the camera past its target.
    const float step = std::min(Time::Delta() * smoothing, 1.0f);
    GetTransform().SetPosition(Lerp(GetTransform().Position(), target_, step));
    KeepInRange();
    MoveClouds();
    mouseSensitivity = kSensitivity;
}

void RouteCamera::OnLateUpdate() {
    if (Ui::PointerOverUi()) return;  // the level screen lies over the map
    if (Input::PointerPressed()) {
        pressPointer_ = Input::PointerPosition();
        pressCamera_ = GetTransform().Position();
    }
    if (Input::PointerHeld()) {
        const Vec2 moved = Input::PointerPosition() - pressPointer_;
        // Measured from where the press began, not added up frame by frame. The minus makes the
        // map follow the pointer: dragging right moves the camera left.
        target_ = {pressCamera_.x - moved.x * mouseSensitivity, pressCamera_.y - moved.y * mouseSensitivity, kDepth};
    }
}

void RouteCameraMediator::OnRegister() {
    // Init must come first, because Center holds the position within the range it sets.
    view->Init();
    view->Center(playerModel->LastLevelIndex(), levelModel->UnlockLevel());
}

}  // namespace dustline

#include "editor/EditorCamView.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Ui.h"

namespace dustline {
namespace {

const Registered<EditorCamView> kEditorCamView;

}  // namespace

Transform& EditorCamView::Moving() { return camera ? camera->GetTransform() : GetTransform(); }

bool EditorCamView::Aim(const Ref<SceneObject>& target) {
    if (!target || freeCamera) return false;
    target_ = target->GetTransform().Position();
    return true;
}

void EditorCamView::SetCameraTarget(Ref<SceneObject> target) {
    if (!Aim(target)) return;
    Transform& transform = Moving();
    glideLeft_ = 0;
    transform.SetPosition(*target_ - transform.Forward() * targetDistance);
}

void EditorCamView::SetCameraTargetWithAnim(Ref<SceneObject> target) {
    if (!Aim(target)) return;
    Transform& transform = Moving();
    glideFrom_ = transform.Position();
    glideTo_ = *target_ - transform.Forward() * targetDistance;
    glideLeft_ = glideTime;
}

void EditorCamView::OnUpdate() {
    Transform& transform = Moving();
    const float delta = Time::Delta();
    if (glideLeft_ > 0) {
        glideLeft_ = std::max(0.0f, glideLeft_ - delta);
        const float t = glideTime > 0 ? 1 - glideLeft_ / glideTime : 1;
        transform.SetPosition(glideFrom_ + (glideTo_ - glideFrom_) * (t * t * (3 - 2 * t)));
    }
    if (smallCamera && target_) smallCamera->GetTransform().LookAt(*target_);
    if (inputDisabled) return;
    Ref<SceneObject> selected = Ui::Selected();
    if (selected && selected->Get<InputField>()) return;
    Vec3 move(0);
    if (Input::KeyHeld(Key::W)) move += transform.Forward();
    if (Input::KeyHeld(Key::S)) move -= transform.Forward();
    if (Input::KeyHeld(Key::D)) move += transform.Right();
    if (Input::KeyHeld(Key::A)) move -= transform.Right();
    if (Input::KeyHeld(Key::E)) move += Vec3(0, 1, 0);
    if (Input::KeyHeld(Key::Q)) move -= Vec3(0, 1, 0);
    const float rate = speed * (Input::KeyHeld(Key::LeftShift) ? fastFactor : 1);
    if (move != Vec3(0)) {
        glideLeft_ = 0;
        transform.SetPosition(transform.Position() + move * rate * delta);
    }
    if (const float scroll = Input::Scroll(); scroll != 0 && !Ui::PointerOverUi())
        transform.SetPosition(transform.Position() + transform.Forward() * scroll * scrollStep);
    if (Input::PointerHeld() && !Input::PointerPressed() && !Ui::PointerOverUi()) {
        for (const Touch& touch : Input::Touches()) {
            if (touch.id != 0) continue;
            Vec3 angles = transform.EulerAngles();
            angles.y += touch.delta.x * turnSpeed;
            angles.x = std::clamp(angles.x - touch.delta.y * turnSpeed, -89.0f, 89.0f);
            transform.SetEulerAngles(angles);
        }
    }
}

void EditorCamView::Describe(Members& members) {
    members.Field("speed", speed);
    members.Field("fastFactor", fastFactor);
    members.Field("turnSpeed", turnSpeed);
    members.Field("scrollStep", scrollStep);
    members.Field("glideTime", glideTime);
    members.Field("targetDistance", targetDistance);
    members.Field("Camera", camera);
    members.Field("SmallCamera", smallCamera);
    members.Field("freeCamera", freeCamera);
    members.Field("inputDisabled", inputDisabled);
}

}  // namespace dustline

#include "driving/camera/SuccessCameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Members.h"

namespace dustline {
namespace {

const Registered<SuccessCameraController> kSuccessCameraController;

constexpr float kTurn = 0.5f;                      // degrees a frame, times the time scale
constexpr float kMaxDistance = 40;                 // m from the car
constexpr int kRingSamples = 24;                   // points of the circle whose view of the car is checked
constexpr float kTargetHeight = 0.8f;              // m above the car's origin: the middle of its body
const float kElevations[] = {22, 32, 45, 60, 75};  // degrees above the car, the lowest that sees it is taken
const float kShrink[] = {1, 0.8f, 0.6f, 0.45f};    // of the framing's distance

}  // namespace

void SuccessCameraController::Describe(Members& members) {
    members.Field("Target", Target);
    members.Field("cardHalfWidth", cardHalfWidth);
    members.Field("carSize", carSize);
}

bool SuccessCameraController::SeesTarget(Vec3 eye) const {
    if (!Target) return false;
    const Vec3 at = Target->Position() + kUp * kTargetHeight;
    const Vec3 along = at - eye;
    const float length = glm::length(along);
    if (length < 1e-3f) return true;
    for (const RaycastHit& hit : Physics::RaycastAll(Ray{eye, along / length}, length)) {
        if (hit.collider && !hit.collider->GetTransform().IsWithin(*Target)) return false;
    }
    return true;
}

void SuccessCameraController::Reset() {
    if (!Target) return;
    Transform& camera = GetTransform();
    const Vec3 car = Target->Position();

    // The car stands in the middle of the room beside the card, on the side the camera already looks from.
    float distance = glm::length(Vec2(camera.Position().x - car.x, camera.Position().z - car.z));
    framing_ = Vec2(0);
    if (Ref<Camera> lens = Owner().Get<Camera>()) {
        const float aspect = lens->Aspect(), tanHalf = std::tan(Radians(lens->fieldOfView) / 2) * aspect;
        const float room = std::max(0.05f, 0.5f - cardHalfWidth / 720 / aspect);  // of the screen's width
        framing_ = Vec2(-1 + room, 0);
        distance = std::max(distance, carSize / (1.6f * room * tanHalf));
    }
    distance = std::min(distance, kMaxDistance);

    Vec3 across = camera.Position() - car;
    across.y = 0;
    across = glm::length(across) > 1e-3f ? glm::normalize(across) : -Target->Forward();
    // The lowest and farthest circle from which the car is seen all the way round; without one, the one that sees
    // it from most of its points.
    int best = -1;
    for (float shrink : kShrink) {
        for (float elevation : kElevations) {
            const float range = distance * shrink;
            const Vec3 offset =
                across * (range * std::cos(Radians(elevation))) + kUp * (range * std::sin(Radians(elevation)));
            int seen = 0;
            for (int i = 0; i < kRingSamples; ++i)
                seen += SeesTarget(car + AngleAxis(360.0f * float(i) / kRingSamples, kUp) * offset);
            if (seen > best) {
                best = seen;
                orbit_ = offset;
            }
            if (seen == kRingSamples) break;
        }
        if (best == kRingSamples) break;
    }
    Place();
}

void SuccessCameraController::Place() {
    Transform& camera = GetTransform();
    const Vec3 at = Target->Position() + kUp * kTargetHeight;
    camera.SetPosition(Target->Position() + orbit_);
    camera.LookAt(at);
    if (Ref<Camera> lens = Owner().Get<Camera>()) {
        // Turned so that the car shows at the framing's point of the picture rather than in its middle.
        const float tanV = std::tan(Radians(lens->fieldOfView) / 2), tanH = tanV * lens->Aspect();
        const float yaw = Degrees(std::atan(framing_.x * tanH));
        const float pitch = Degrees(std::atan(framing_.y * tanV));
        camera.SetRotation(AngleAxis(-yaw, kUp) * camera.Rotation() * AngleAxis(pitch, kRight));
    }
}

void SuccessCameraController::OnUpdate() {
    if (!Target) return;
    // The offset is kept to the car, so a moving car is followed; then the circle turns about it.
    orbit_ = AngleAxis(kTurn * Time::Scale(), kUp) * orbit_;
    Place();
}

}  // namespace dustline

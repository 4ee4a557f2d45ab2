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

constexpr float kTurn = 0.5f;                         // degrees a frame, times the time scale
constexpr float kMinDistance = 8, kMaxDistance = 40;  // m from the car
constexpr int kRingSamples = 24, kMayHide = 3;        // points of the circle whose view of the car is checked
constexpr float kTargetHeight = 0.8f;                 // m above the car's origin: the middle of its body
// The circles tried, best first: far and low, then nearer, then looking down from high above.
struct Circle {
    float shrink;     // of the framing's distance
    float elevation;  // degrees above the car
};
const Circle kCircles[] = {{1, 20},    {1, 28},     {1, 36},     {1, 48},     {0.8f, 20},  {0.8f, 28}, {0.8f, 36},
                           {0.8f, 48}, {0.65f, 24}, {0.65f, 36}, {0.65f, 48}, {1, 62},     {0.8f, 62}, {0.65f, 62},
                           {0.5f, 30}, {0.5f, 48},  {0.5f, 62},  {1, 75},     {0.65f, 75}, {0.5f, 75}};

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

    // The car stands in the middle of the room beside the card, on the side the camera already looks from, as
    // large as that room allows.
    float distance = glm::length(Vec2(camera.Position().x - car.x, camera.Position().z - car.z));
    framing_ = Vec2(0);
    if (Ref<Camera> lens = Owner().Get<Camera>()) {
        const float aspect = lens->Aspect(), tanHalf = std::tan(Radians(lens->fieldOfView) / 2) * aspect;
        const float room = std::max(0.05f, 0.5f - cardHalfWidth / 720 / aspect);  // of the screen's width
        framing_ = Vec2(-1 + room, 0);
        distance = carSize / (1.6f * room * tanHalf);
    }
    distance = std::clamp(distance, kMinDistance, kMaxDistance);

    Vec3 across = camera.Position() - car;
    across.y = 0;
    across = glm::length(across) > 1e-3f ? glm::normalize(across) : -Target->Forward();
    // The first circle, in the order below, from which the car is seen nearly all the way round (a gate post or a
    // fence may hide it for a moment); without one, the one that sees it from most of its points.
    int best = -1;
    for (const Circle& circle : kCircles) {
        const float range = distance * circle.shrink, elevation = Radians(circle.elevation);
        const Vec3 offset = across * (range * std::cos(elevation)) + kUp * (range * std::sin(elevation));
        int seen = 0;
        for (int i = 0; i < kRingSamples; ++i)
            seen += SeesTarget(car + AngleAxis(360.0f * float(i) / kRingSamples, kUp) * offset);
        if (seen > best) {
            best = seen;
            orbit_ = offset;
        }
        if (seen >= kRingSamples - kMayHide) break;
    }
    Place();
}

void SuccessCameraController::Place() {
    Transform& camera = GetTransform();
    const Vec3 at = Target->Position() + kUp * kTargetHeight;
    camera.SetPosition(Target->Position() + orbit_);
    camera.LookAt(at);
    Ref<Camera> lens = Owner().Get<Camera>();
    if (!lens) return;
    // Turned, level, so that the car shows at the framing's point of the picture rather than in its middle: a turn
    // about the vertical and a tilt about the camera's own right, each corrected from where the car then shows.
    const float tanV = std::tan(Radians(lens->fieldOfView) / 2), tanH = tanV * lens->Aspect();
    for (int step = 0; step < 4; ++step) {
        const Vec3 seen = Inverse(camera.Rotation()) * (at - camera.Position());
        if (seen.z <= 1e-3f) break;
        const Vec2 miss = framing_ - Vec2(seen.x / seen.z / tanH, seen.y / seen.z / tanV);
        const float yaw = Degrees(std::atan(miss.x * tanH)), pitch = Degrees(std::atan(miss.y * tanV));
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

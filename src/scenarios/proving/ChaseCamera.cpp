// A camera for the proving ground that follows the car.

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace dustline {
namespace {

/// Stays behind and above its target as it turns, easing towards the place rather than snapping to it.
class ChaseCamera final : public Component {
public:
    Ref<Transform> target;
    float distance = 7;   // m behind
    float height = 2.6f;  // m above
    float lookAbove = 1;  // m above the target, where the camera looks
    float damping = 4;    // per s; higher follows more tightly

    void Describe(Members& members) override {
        members.Field("target", target);
        members.Field("distance", distance);
        members.Field("height", height);
        members.Field("lookAbove", lookAbove);
        members.Field("damping", damping);
    }

private:
    Vec3 Wanted() const {
        Vec3 heading = target->Forward();
        heading.y = 0;
        heading = glm::length(heading) > 0.01f ? Normalized(heading) : kForward;
        return target->Position() - heading * distance + kUp * height;
    }

    void OnFirstFrame() override {
        if (target) Place(Wanted());
    }

    void OnLateUpdate() override {
        if (!target) return;
        const float follow = 1 - std::exp(-damping * Time::Delta());
        Place(Lerp(GetTransform().Position(), Wanted(), follow));
    }

    void Place(Vec3 position) {
        Transform& transform = GetTransform();
        transform.SetPosition(position);
        transform.LookAt(target->Position() + kUp * lookAbove);
    }
};

const Registered<ChaseCamera> kChaseCamera;

}  // namespace
}  // namespace dustline

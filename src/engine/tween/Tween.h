#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace dustline {

/// A value that moves over game time, easing out quadratically unless told otherwise. It ends with its owner.
/// Of two tweens on one value, the later writes last. This class is only a handle: dropping it stops nothing.
class Tween {
public:
    Tween() = default;

    /// `step` gets the eased progress, 0 to 1, once a frame.
    static Tween Start(const Component& owner, float seconds, std::function<void(float)> step);
    /// `value` must live as long as `owner`.
    static Tween To(const Component& owner, float& value, float target, float seconds);
    // These are owned by the transform.
    static Tween Move(Transform& transform, Vec3 position, float seconds);
    static Tween Rotate(Transform& transform, Quat rotation, float seconds);
    static Tween RotateLocal(Transform& transform, Quat rotation, float seconds);
    static Tween Scale(Transform& transform, Vec3 scale, float seconds);
    static Tween LookAt(Transform& transform, Vec3 point, float seconds);
    static void StopAll(const Component& owner);

    Tween SetEase(Ease ease) const;
    /// Keeps it going while the time scale is 0.
    Tween InRealTime() const;
    Tween OnUpdate(std::function<void()> call) const;
    Tween OnComplete(std::function<void()> call) const;
    bool Running() const;
    void Stop() const;

    /// For the engine's loop.
    static void StepAll();

private:
    explicit Tween(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

}  // namespace dustline

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "frame/vehicle/CameraRig.h"

namespace dustline {

/// After the finish: the camera keeps its offset to the car and circles it slowly.
///
/// The circle is chosen when it starts: far and high enough that the car, standing beside the result card, fills
/// about the room the card leaves at the side of the picture, and lowered toward the car or raised above it until
/// nothing solid (the finish mountain, a rock) stands between the car and any point of the circle.
class SuccessCameraController final : public Component, public IFinishCamera {
public:
    Ref<Transform> Target;
    /// Half the width of the result screen's column, in pixels at a screen 720 high; the car stands beside it.
    float cardHalfWidth = 370;
    /// m, the room the car takes in the picture.
    float carSize = 5;

    /// Chooses the circle from where the camera is and looks at the target.
    void Reset();
    void Describe(Members& members) override;

    /// Where in the picture the car is framed: x and y from -1 to 1, the middle at 0.
    Vec2 Framing() const { return framing_; }

private:
    /// Whether nothing solid but the target lies on the line from `eye` to the target.
    bool SeesTarget(Vec3 eye) const;
    void OnUpdate() override;
    void Place();

    Vec3 orbit_{0};  // the camera's offset from the target
    Vec2 framing_{0};
};

}  // namespace dustline

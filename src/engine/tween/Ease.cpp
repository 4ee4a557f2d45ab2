#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace dustline {

float Eased(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InOutSine: return 0.5f - 0.5f * std::cos(kPi * t);
        case Ease::OutBack: {
            constexpr float kOvershoot = 1.70158f;
            float u = t - 1;
            return 1 + u * u * ((kOvershoot + 1) * u + kOvershoot);
        }
        case Ease::OutBounce: {
            constexpr float kStrength = 7.5625f, kWidth = 2.75f;
            if (t < 1 / kWidth) return kStrength * t * t;
            if (t < 2 / kWidth) {
                t -= 1.5f / kWidth;
                return kStrength * t * t + 0.75f;
            }
            if (t < 2.5f / kWidth) {
                t -= 2.25f / kWidth;
                return kStrength * t * t + 0.9375f;
            }
            t -= 2.625f / kWidth;
            return kStrength * t * t + 0.984375f;
        }
        case Ease::Step: return t < 1 ? 0 : 1;
    }
    return t;
}

}  // namespace dustline

#pragma once

namespace dustline {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine, OutBack, OutBounce, Step };

/// Maps progress from 0 to 1 onto the curve.
float Eased(Ease ease, float t);

}  // namespace dustline

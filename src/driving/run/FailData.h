#pragma once

#include "engine/core/Math.h"
#include "frame/types/GameTypes.h"

namespace dustline {

/// The payload of `GameEvent::Failed`: why the run failed and where the car was.
struct FailData {
    FailType FailT = FailType::Stuck;
    Vec3 FailPosition;
};

}  // namespace dustline

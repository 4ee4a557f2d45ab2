#pragma once

#include "engine/scene/Component.h"

namespace dustline {

/// Clips what lies below its object to its rectangle, on the screen and for the pointer.
class RectMask final : public Component {};

}  // namespace dustline

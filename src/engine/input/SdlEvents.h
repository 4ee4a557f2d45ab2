#pragma once

#include <cstdint>

namespace dustline {

/// The touch device that the virtual device's fingers claim to come from; their finger numbers are kept as ids.
inline constexpr std::int64_t kVirtualTouchDevice = 0x7d1e;

/// Makes ready the input state of this run, and SDL's event queue, which an engine without a window has not started.
/// Raises an error if SDL cannot start it.
void PrepareInput();

}  // namespace dustline

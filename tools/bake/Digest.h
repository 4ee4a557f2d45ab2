#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dustline::bake {

/// A short fingerprint of some bytes, as hexadecimal text: enough to tell whether a file has changed, not to guard
/// against anyone.
std::string Digest(std::string_view bytes);

}  // namespace dustline::bake

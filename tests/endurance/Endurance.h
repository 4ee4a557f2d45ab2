#pragma once

#include <cstdlib>
#include <string_view>

namespace dustline {

/// The endurance tests run short in the test suite and long under `./endure`, which sets DUSTLINE_ENDURE=long.
inline bool LongEndurance() {
    const char* length = std::getenv("DUSTLINE_ENDURE");
    return length && std::string_view(length) == "long";
}

template <class T>
T ShortOrLong(T shortRun, T longRun) {
    return LongEndurance() ? longRun : shortRun;
}

}  // namespace dustline

#include "bake/Digest.h"

#include <fmt/format.h>

namespace dustline::bake {

std::string Digest(std::string_view bytes) {
    // Two 64-bit FNV-1a runs with different starts, so that a collision needs both to collide.
    std::uint64_t a = 0xcbf29ce484222325ull, b = 0x84222325cbf29ce4ull;
    for (unsigned char c : bytes) {
        a = (a ^ c) * 0x100000001b3ull;
        b = (b ^ c) * 0x100000001b3ull;
        b ^= b >> 29;
    }
    return fmt::format("{:016x}{:016x}{:08x}", a, b, bytes.size() & 0xffffffffu);
}

}  // namespace dustline::bake

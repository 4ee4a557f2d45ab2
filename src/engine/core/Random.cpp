/*
 * A splitmix64 stream whose whole state is one 64-bit counter; the other draws are built on Next,
 * so adding or removing a draw shifts every later result from that source.
 */
#include "engine/core/Random.h"

#include "engine/core/PerRun.h"

namespace dustline {
namespace {
PerRun<Random> shared;
}

Random& Random::Shared() { return *shared; }

std::uint32_t Random::Next() {
    // splitmix64: any seed, zero included, gives a good stream.
    std::uint64_t z = state_ += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return std::uint32_t(z >> 32);
}

int Random::Range(int low, int high) {
    if (high <= low) return low;
    // Scales 32 random bits to the span without a modulo: for 0 to 10, a draw of 0x80000000 gives
    // 5. An empty range returned above without using up a draw.
    std::uint64_t span = std::uint64_t(std::int64_t(high) - low);
    return int(std::int64_t(low) + std::int64_t((std::uint64_t(Next()) * span) >> 32));
}

float Random::Range(float low, float high) {
    // A float holds 24-bit integers exactly.
    constexpr float kTop = float((1u << 24) - 1);
    float t = float(Next() >> 8) / kTop;  // 0 to 1, both included
    return low + (high - low) * t;
}

Vec3 Random::InsideUnitSphere() {
    for (int tries = 0; tries < 64; ++tries) {
        Vec3 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1) return point;
    }
    return Vec3(0);
}

}  // namespace dustline

#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace dustline {

/// A small generator that gives the same numbers on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : state_(seed) {}

    /// The game's own source, seeded when the engine starts.
    static Random& Shared();

    std::uint32_t Next();
    /// From `low` up to but not including `high`.
    int Range(int low, int high);
    /// From `low` to `high`, both included.
    float Range(float low, float high);
    float Value() { return Range(0.0f, 1.0f); }
    bool Chance(float probability) { return Value() < probability; }
    Vec3 InsideUnitSphere();

private:
    std::uint64_t state_;
};

}  // namespace dustline

#pragma once

#include <cstdint>
#include <string_view>

namespace dustline {

/// A set of the 32 layers. In a template: "All", a list of names or numbers, or {"except": [...]}.
struct LayerMask {
    std::uint32_t bits = ~0u;

    static constexpr LayerMask Of(int layer) { return {1u << layer}; }
    constexpr bool Has(int layer) const { return (bits >> layer & 1u) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
};

/// By its name in the project's layer table; raises an error for an unknown name.
int LayerNamed(std::string_view name);

}  // namespace dustline

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace dustline {

/// The colours bought for one car, kept as JSON under the car's name: `purchasedColors` (r, g, b, a objects, alpha
/// always 1) and, for each, its place in the colour list in `purchasedIndexes`, both in buying order.
struct CarPaintInfo {
    std::vector<Color> purchasedColors;
    std::vector<int> purchasedIndexes;

    bool Owns(Color color) const;
    void Add(Color color, int index);

    std::string ToJson() const;
    /// A record that cannot be read, or whose two lists differ in length, is taken as empty, with a warning that
    /// names the key.
    static CarPaintInfo FromJson(std::string_view text, std::string_view key);
    /// The record under the car's name; empty when there is none.
    static CarPaintInfo Load(std::string_view carName);
    void Save(std::string_view carName) const;
};

}  // namespace dustline

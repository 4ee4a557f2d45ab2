#include "frame/player/LevelResultVo.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace dustline {

LevelResultVo::LevelResultVo(int levelIndex) : index(levelIndex < 2 ? 1 : levelIndex) {}

int LevelResultVo::GetTotalCoin() const {
    std::int64_t total = std::int64_t(rewardedCoin) + std::int64_t(collectedCoin) * starCount + bonusCoin;
    return int(std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string LevelResultVo::ToString() const {
    auto milliseconds = std::llround(double(std::abs(elapsedTime)) * 1000);
    return fmt::format("{} -t: {}{:02}:{:02}.{:03} -s: {} --c {}, {}, {}, {}", index, elapsedTime < 0 ? "-" : "",
                       milliseconds / 60000 % 60, milliseconds / 1000 % 60, milliseconds % 1000, starCount,
                       collectedCoin, rewardedCoin, bonusCoin, GetTotalCoin());
}

}  // namespace dustline

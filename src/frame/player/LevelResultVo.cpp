#include "frame/player/LevelResultVo.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace dustline {

LevelResultVo::LevelResultVo(int levelIndex) : Index(levelIndex < 2 ? 1 : levelIndex) {}

int LevelResultVo::GetTotalCoin() const {
    std::int64_t total = std::int64_t(RewardedCoin) + std::int64_t(CollectedCoin) * StarCount + BonusCoin;
    return int(std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string LevelResultVo::ToString() const {
    auto milliseconds = std::llround(double(std::abs(ElapsedTime)) * 1000);
    return fmt::format("{} -t: {}{:02}:{:02}.{:03} -s: {} --c {}, {}, {}, {}", Index, ElapsedTime < 0 ? "-" : "",
                       milliseconds / 60000 % 60, milliseconds / 1000 % 60, milliseconds % 1000, StarCount,
                       CollectedCoin, RewardedCoin, BonusCoin, GetTotalCoin());
}

}  // namespace dustline

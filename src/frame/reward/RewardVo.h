#pragma once

#include <string>
#include <vector>

namespace dustline {

/// One gift: what it is ("Coin") and how much.
struct RewardVo {
    std::string type;
    int amount = 0;
};

/// The gifts on offer: one a day for five days, and three one-off social gifts.
struct RewardData {
    std::vector<RewardVo> list;  // day 1 to day 5
    RewardVo likeReward;
    RewardVo followReward;
    RewardVo downloadReward;
};

}  // namespace dustline

#pragma once

#include <string>

namespace dustline {

/// The best result of one finished level.
struct LevelResultVo {
    /// Levels below 2 count as level 1; one star to begin with.
    explicit LevelResultVo(int levelIndex);

    int index = 1;          // the level number, from 1
    int starCount = 1;      // 1 to 3
    float elapsedTime = 0;  // s
    int collectedCoin = 0;  // picked up during the run
    int totalCoin = 0;      // kept in the save only
    int rewardedCoin = 0;   // paid for finishing
    int bonusCoin = 0;      // paid for a perfect run

    /// What the run pays in: rewarded + collected × stars + bonus, held to the range of an int.
    int GetTotalCoin() const;
    /// For the log: "3 -t: 01:05.250 -s: 2 --c 10, 50, 20, 90".
    std::string ToString() const;

    bool operator==(const LevelResultVo&) const = default;
};

}  // namespace dustline

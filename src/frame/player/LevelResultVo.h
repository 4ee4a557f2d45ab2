#pragma once

#include <string>

namespace dustline {

/// The best result of one finished level.
struct LevelResultVo {
    /// Levels below 2 count as level 1; one star to begin with.
    explicit LevelResultVo(int levelIndex);

    int Index = 1;          // the level number, from 1
    int StarCount = 1;      // 1 to 3
    float ElapsedTime = 0;  // s
    int CollectedCoin = 0;  // picked up during the run
    int TotalCoin = 0;      // kept in the save only
    int RewardedCoin = 0;   // paid for finishing
    int BonusCoin = 0;      // paid for a perfect run

    /// What the run pays in: rewarded + collected × stars + bonus, held to the range of an int.
    int GetTotalCoin() const;
    /// For the log: "3 -t: 01:05.250 -s: 2 --c 10, 50, 20, 90".
    std::string ToString() const;

    bool operator==(const LevelResultVo&) const = default;
};

}  // namespace dustline

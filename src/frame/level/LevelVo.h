#pragma once

#include <string>

namespace dustline {

/// One row of the level list.
struct LevelVo {
    int Id = 0;                     // the level number
    std::string Bundle;             // "level" and the number
    std::string Enviroment;         // the environment scene loaded behind the level
    float GoodTime = 0;             // s: a finish faster than this earns two stars
    float BestTime = 0;             // s: a finish faster than this earns three stars
    int SuccessCoinCount = 0;       // paid for finishing
    int CollectableCoinCount = 0;   // placed in the level
    int PerfectBonusCoinCount = 0;  // paid when every coin was picked up
    int CheckPointCount = 0;        // 0: no continue is offered

    /// For the log: "3 -nlevel3 -s2 40 -s3 25.5".
    std::string ToString() const;
};

}  // namespace dustline

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "campaign/Kit.h"
#include "level/record/LevelData.h"

namespace dustline::campaign {

/// What the campaign asks of one level.
struct LevelPlan {
    int number = 1;
    std::string world;      // the environment scene
    float targetTime = 20;  // s that the test driver should take, about
    float difficulty = 0;   // 0 for the first level to 1 for the last
};

/// A level as laid out, with what its row in the level list counts.
struct LaidLevel {
    LevelData record;
    int coins = 0;
    int checkPoints = 0;
    float length = 0;         // m of road from the start line to the finish line
    float estimatedTime = 0;  // s, from the road's bends alone
    float highest = 0;        // m above the start line
    std::string summary;      // the features it brings, for the maker's log
};

/// The plan of level `number` of `count`: which world it lies in and how long and hard it is.
LevelPlan PlanOf(int number, int count);

/// The names of a record's first `count` road pieces, from the start line on. A left-hand piece is its right-hand
/// template mirrored, so it has the same name: two openings that mirror each other are the same.
std::vector<std::string> OpeningOf(const LevelData& record, std::size_t count);

/// Lays a level out from the kit: the same plan and seed give the same level. Of the walks that the seed leads to,
/// the first that `accept` takes (any, without it).
LaidLevel Lay(const Kit& kit, const LevelPlan& plan, std::uint64_t seed,
              const std::function<bool(const LaidLevel&)>& accept = {});

}  // namespace dustline::campaign

#pragma once

#include <cstdint>
#include <set>
#include <string>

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

/// How a level opens: its first road pieces, each written as its template's name with "<" after a left-hand curve,
/// and the same for a road as for its mirror image, so that two levels that open alike compare equal.
std::string OpeningOf(const LevelData& record, int pieces);

/// The openings that other levels have taken: no two levels open on the same first three pieces, and no two of the
/// first `kPairedOpenings` on the same first two, or on the same bend, so that each begins in a way of its own and a
/// held throttle leaves the road somewhere else in each.
constexpr int kPairedOpenings = 25;
struct Openings {
    std::set<std::string> three, two, bend;
    void Add(const LevelData& record, int number);
};

/// The plan of level `number` of `count`: which world it lies in and how long and hard it is.
LevelPlan PlanOf(int number, int count);

/// Lays a level out from the kit, opening in a way that none of `taken` does: the same plan, seed and openings give
/// the same level.
LaidLevel Lay(const Kit& kit, const LevelPlan& plan, std::uint64_t seed, const Openings& taken);

}  // namespace dustline::campaign

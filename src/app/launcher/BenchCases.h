#pragma once

#include <string>
#include <vector>

namespace dustline {

/// A level of the list as the benchmark weighs it.
struct LevelWeight {
    int number = 0;  // in the level list, from 1
    std::string environment;
    int pieces = 0;  // of its record, level and environment together
};

/// The level with the most pieces in each environment (the first of equals), environments in the order they first
/// appear.
std::vector<int> HeaviestPerEnvironment(const std::vector<LevelWeight>& levels);

}  // namespace dustline

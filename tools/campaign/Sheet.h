#pragma once

#include <string>

namespace dustline::campaign {

/// Plays each level of the list in the game, headless, and tiles two pictures of each into one sheet: the road
/// from above, and the car at the start. Levels go by rows, ten to a row.
void MakeSheet(const std::string& output, int first, int last);

}  // namespace dustline::campaign

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"

/// What a script can see of the running game.
namespace dustline {

/// An active object has that name, or a component of that class.
bool IsPresent(std::string_view name);
/// The labels that are showing, in the order of the scenes.
std::vector<std::string> VisibleTexts();
/// Where to tap: the topmost visible button wired to that handler (with that argument, as written in the script),
/// else the UI or world object of that name. Raises an error when there is none, or it is off screen or covered.
Vec2 TapPosition(std::string_view name, const std::optional<std::string>& argument);
/// For a failed step: the scenes, and the views and labels that are showing.
std::string DescribeScreen();
/// The `report` line; null for what the running scenes lack.
Json Report();

}  // namespace dustline

#pragma once

#include <string>
#include <string_view>

#include "engine/core/Json.h"

/// What a script can see of the running game.
namespace dustline {

/// An active object has that name, or a component of that class.
bool IsPresent(std::string_view name);
/// For a failed step: the scenes, and the views and labels that are showing.
std::string DescribeScreen();
/// The `report` line; null for what the running scenes lack.
Json Report();

}  // namespace dustline

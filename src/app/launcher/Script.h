#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dustline {

/// One line of a playthrough script: `tap OnNextClick`, `pointer 0 down 0.5 0.5`.
struct ScriptStep {
    int line = 0;  // from 1
    std::string verb;
    std::vector<std::string> arguments;
    /// Everything after the verb, as written; the text of `type` and `expect`.
    std::string text;
};

/// Reads a whole script before any of it runs. Raises an error that gives the line of the first step that is
/// unknown or has the wrong arguments. `#` starts a comment at the start of a line or after a blank.
std::vector<ScriptStep> ParseScript(std::string_view script);

/// A screen's size written as WIDTHxHEIGHT in whole pixels, such as 1280x720; nothing when it is not one.
struct PixelSize {
    int width = 0;
    int height = 0;
};
std::optional<PixelSize> ParseSize(std::string_view text);

/// The steps, one a line as they are written, for the launcher's help.
std::string ScriptStepsHelp();

}  // namespace dustline

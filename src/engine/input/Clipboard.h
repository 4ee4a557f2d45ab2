#pragma once

#include <string>
#include <string_view>

/// The system clipboard. Without a window (headless) a clipboard of the engine run's own stands in for it.
namespace dustline::Clipboard {

void SetText(std::string_view text);
std::string Text();

}  // namespace dustline::Clipboard

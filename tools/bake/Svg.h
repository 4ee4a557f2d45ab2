#pragma once

#include <string>

namespace dustline::bake {

/// Runs rsvg-convert on a drawing and returns the picture, of the drawing's own size, as PNG.
/// `name` is what an error calls the drawing; `scratchFolder` must exist.
std::string RenderSvg(const std::string& svg, const std::string& name, const std::string& scratchFolder);

}  // namespace dustline::bake

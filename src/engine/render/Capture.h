#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace dustline {

class Camera;

/// A picture read back from the renderer: RGBA with 8 bits a channel, its rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// From the lower left, as the screen counts.
    Color At(int x, int y) const;
};

namespace Capture {

/// The frame drawn last. Raises an error when the renderer has not started.
Picture ReadFrame();
/// Draws one camera, alone, into a picture of its own size.
Picture RenderCamera(Camera& camera, int width, int height);
std::string EncodePng(const Picture& picture);
/// Raises an error that names the file when it cannot be written.
void SavePng(const Picture& picture, const std::string& path);
/// The frame drawn last, as a PNG file.
void SaveFrame(const std::string& path);

}  // namespace Capture
}  // namespace dustline

#pragma once

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Math.h"

namespace dustline {

/// What the last drawn frame cost.
struct FrameStats {
    int triangles = 0;
    int drawCalls = 0;
    double cpuMilliseconds = 0;  // spent in DrawFrame, waiting for the rasteriser included
};

/// The window and OpenGL ES 3.0. Headless, it draws into a picture of the launch size without any window.
namespace Render {

/// Opens the window, or a headless context. Raises an error that says what is missing when there is no display
/// or no OpenGL ES 3.0.
void Start(const LaunchOptions& options);
/// Every camera in depth order, then the overlays, then shows the frame.
void DrawFrame();
void ShutDown();
bool Started();
FrameStats LastFrame();
/// Draws the cameras of the frame once more, counting the pixels that each surface and the sky draw where the
/// depth test lets them (a surface drawn twice counts twice); returns their number over the picture's pixels. The
/// overlays are left out. The picture is left spoilt until the next frame.
double PixelsDrawn();
/// The OpenGL device and its version, such as "llvmpipe (LLVM 15.0.6, 256 bits), OpenGL ES 3.2 Mesa 22.3.6".
std::string Describe();
/// The size that is drawn, in pixels; follows `Application::ScreenSize`.
Vec2 DrawableSize();
/// A screen of that size from the next frame: the window is resized, or, headless, the picture.
void Resize(Vec2 size);

}  // namespace Render
}  // namespace dustline

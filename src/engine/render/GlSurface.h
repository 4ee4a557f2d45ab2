#pragma once

#include "engine/core/Application.h"
#include "engine/core/Math.h"

/// Where OpenGL ES draws: a window through SDL, or, headless, a context without any surface.
namespace dustline::GlSurface {

/// Raises an error that says what is missing.
void Open(const LaunchOptions& options);
void Close();
bool Headless();
/// Shows the default framebuffer; nothing headless.
void Present();
/// The window's drawable size in pixels; headless, the screen size.
Vec2 DrawableSize();
/// Asks the window for that size in pixels; headless, the screen takes it at once.
void Resize(Vec2 size);

}  // namespace dustline::GlSurface

#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace dustline {

/// A developer's screenshot tool: F8 saves the screen as a PNG in the "Screenshots" folder beside the data folder,
/// which it does not create.
class ScreenCapture final : public Component {
public:
    using OnCompleted = std::function<void()>;

    /// The size of a camera capture, in pixels.
    Vec2 resolution{1920, 1080};

    /// Captures the screen once this frame is drawn, then calls `onCaptured`.
    void StartCapture(OnCompleted onCaptured);
    /// The screen once this frame is drawn.
    Routine CaptureScreen();
    /// The same through the screen's pixels, logging the file's name.
    Routine ReadPixels();
    /// The camera on this object alone, at `resolution`.
    Routine TakeScreenShot();

    /// "<data folder>/../Screenshots/screen_<width>x<height>_<yyyy-MM-dd_HH-mm-ss>.png", in local time.
    static std::string GetFilename(int width, int height);

    void Describe(Members& members) override;

private:
    void OnLateUpdate() override;

    OnCompleted onScreenCaptured_;
};

/// Whole seconds since 1970-01-01 UTC, from the engine's wall clock.
namespace TimeUtils {
int GetTime();
}

}  // namespace dustline

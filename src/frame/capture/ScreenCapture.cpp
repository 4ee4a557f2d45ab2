/*
 * Saves PNG screenshots, taken from the finished frame or rendered from one camera at a chosen
 * size. Every routine first waits for the end of the frame, then passes its picture to one helper,
 * which builds the path from the picture's own size and the local time and writes the file. F8 and
 * `StartCapture` run the same routine, so both end at the stored callback.
 */
#include "frame/capture/ScreenCapture.h"

#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Capture.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"

namespace dustline {
namespace {

const Registered<ScreenCapture> kScreenCapture;

void Save(const Picture& picture, bool log) {
    const std::string path = ScreenCapture::GetFilename(picture.width, picture.height);
    Capture::SavePng(picture, path);
    if (log) {
        Log::Info("{}", path);
        Log::Info("Screenshot Taken.");
    }
}

}  // namespace

void ScreenCapture::StartCapture(OnCompleted onCaptured) {
    onScreenCaptured_ = std::move(onCaptured);
    Run(CaptureScreen());
}

Routine ScreenCapture::CaptureScreen() {
    co_await EndOfFrame();
    Save(Capture::ReadFrame(), false);
    // The callback stays stored after the call, so a later F8 capture calls it again.
    if (onScreenCaptured_) onScreenCaptured_();
}

Routine ScreenCapture::ReadPixels() {
    co_await EndOfFrame();
    Save(Capture::ReadFrame(), true);
}

Routine ScreenCapture::TakeScreenShot() {
    co_await EndOfFrame();
    Ref<Camera> camera = Owner().Get<Camera>();
    if (!camera) throw Error("{} has no camera to capture", Name());
    const int width = static_cast<int>(resolution.x);
    const int height = static_cast<int>(resolution.y);
    Save(Capture::RenderCamera(*camera, width, height), true);
}

// The name is exact to the second: two captures of the same size within one second get the same
// path.
std::string ScreenCapture::GetFilename(int width, int height) {
    const auto now = static_cast<std::time_t>(std::floor(Time::UnixNow()));
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // The stamp takes 19 characters and the closing null, 20 of the 32 bytes.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    return fmt::format("{}/../Screenshots/screen_{}x{}_{}.png", Application::DataFolder(), width, height, stamp);
}

void ScreenCapture::Describe(Members& members) { members.Field("resolution", resolution); }

void ScreenCapture::OnLateUpdate() {
    if (Input::KeyPressed(Key::F8)) Run(CaptureScreen());
}

int TimeUtils::GetTime() { return static_cast<int>(std::floor(Time::UnixNow())); }

}  // namespace dustline

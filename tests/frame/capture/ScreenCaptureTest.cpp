/*
 * Checks the screenshot key, the callback and the file names, using a temporary folder and a fixed
 * clock. The fixture changes the options and relaunches, so the application starts with them.
 */
#include "frame/capture/ScreenCapture.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/input/VirtualDevice.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

class ScreenCaptureTest : public EngineTest {
protected:
    ScreenCaptureTest() {
        options.dataFolder = folder.Path() + "/data";
        options.startTime = 1'800'000'000;  // 2027-01-15 08:00:00 UTC
        Relaunch();
        Files::CreateFolders(folder.Path() + "/Screenshots");
    }
    std::vector<std::string> Shots() const { return Files::List(folder.Path() + "/Screenshots"); }
};

TEST_F(ScreenCaptureTest, F8SavesTheScreenBesideTheDataFolderNamedForItsSizeAndTime) {
    ScreenCapture& capture = SceneObject::Create("Capture").Add<ScreenCapture>();
    VirtualDevice::SetKey("F8", true);
    // The key is held for two frames, yet a single file is expected.
    RunFrames(2);
    VirtualDevice::SetKey("F8", false);
    RunFrames(1);
    ASSERT_EQ(Shots().size(), 1u);
    int called = 0;
    capture.StartCapture([&] { ++called; });
    RunFrames(1);
    EXPECT_EQ(called, 1);

    const std::vector<std::string> shots = Shots();
    ASSERT_EQ(shots.size(), 1u) << "two captures within a second share a name";
    // Only the year and month are compared, as the day and hour could differ with the local time
    // zone.
    EXPECT_TRUE(shots[0].starts_with("screen_1280x720_2027-01-")) << shots[0];
    EXPECT_TRUE(shots[0].ends_with(".png")) << shots[0];
    EXPECT_EQ(ScreenCapture::GetFilename(8, 6).find(Application::DataFolder() + "/../Screenshots/screen_8x6_"), 0u);
}

TEST_F(ScreenCaptureTest, TheTimeIsWholeSecondsSinceNineteenSeventy) {
    // 60.9 separates truncation from rounding, which would give 61.
    options.startTime = 60.9;
    Relaunch();
    EXPECT_EQ(TimeUtils::GetTime(), 60);
}

}  // namespace
}  // namespace dustline

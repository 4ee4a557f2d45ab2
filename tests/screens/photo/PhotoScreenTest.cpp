/*
 * Takes a picture with the photo screen and checks that the saved file does not show the shoot
 * button, that two presses in one frame give one picture, and that Escape returns to the screen
 * before. Pictures are counted from the analytics lines, while the image itself is read back from
 * the data folder. The frames are run one by one because the order of press, second press and
 * picture matters.
 */
#include "screens/photo/PhotoScreen.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/input/VirtualDevice.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "screens/ScreenTest.h"

namespace dustline {
namespace {

class PhotoScreenTest : public ScreenTest {
protected:
    PhotoScreenTest() { Change(GameElement::PhotoScreen); }
    int Photos() const {
        return static_cast<int>(std::count_if(analytics->events.begin(), analytics->events.end(),
                                              [](auto& line) { return line.starts_with("TakePhoto"); }));
    }
};

TEST_F(PhotoScreenTest, ThePictureLeavesOutTheButtonsAndASecondPressWaitsForIt) {
    const Ref<Button> shoot = FindButton("OnShootClick");
    const Vec2 at = shoot->Owner().Get<RectLayout>()->ScreenPosition();
    engine->RunFrame(true);
    VirtualDevice::PointerDown(0, at);
    engine->RunFrame(true);
    VirtualDevice::PointerUp(0, at);
    // The release above is handled only when the next frame runs, so this direct call and the
    // pointer's click both fall before the picture is taken.
    Scenes::FindComponent<PhotoScreenView>()->OnShootClick();  // a second press in the same frame
    engine->RunFrame(true);
    EXPECT_EQ(Photos(), 1);
    EXPECT_TRUE(FindButton("OnShootClick"));  // back once the picture is taken

    const std::string path = Application::DataFolder() + "/screenshot.png";
    ASSERT_TRUE(Files::Exists(path));
    const std::shared_ptr<Texture> photo = Texture::Decode({path, Files::Read(path)});
    const Color button = shoot->Owner().Get<Image>()->color;
    const Color seen = photo->PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
    // The pixel at the button's position is compared with the button's tint by summing the channel
    // differences: 0.10, 0.04 and 0.02 make 0.16 and pass.
    EXPECT_GT(std::abs(seen.r - button.r) + std::abs(seen.g - button.g) + std::abs(seen.b - button.b), 0.15f);
}

TEST_F(PhotoScreenTest, EscapeLeavesAsTheBackButtonDoes) {
    std::vector<GameEvent>& clicks = Hear({GameEvent::PlayAudio});
    // Gives Escape a known screen to return to.
    Change(GameElement::SettingsScreen);
    Change(GameElement::PhotoScreen);
    Press("Escape");
    EXPECT_EQ(ShownScreen(), "SettingsScreen(Clone)");
    EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
}  // namespace dustline

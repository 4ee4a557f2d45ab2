#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Scenes.h"
#include "frame/contexts/MainSceneTest.h"
#include "frame/events/GameEvent.h"
#include "frame/types/GameTypes.h"
#include "screens/HeardAnalytics.h"

namespace dustline {

class Button;

/// The game's main scene after its start-up, with the screens and panels opened through its screen manager and
/// answered with the pointer and keys, as a player would.
class ScreenTest : public MainSceneTest {
protected:
    ScreenTest();

    void Open(GameElement panel);
    void Change(GameElement screen);
    /// Presses and lets go at the middle of the visible button wired to `handler`; fails the test if there is none.
    void Tap(std::string_view handler, std::optional<int> argument = {});
    /// At a point in pixels from the lower left.
    void TapAt(Vec2 position);
    void Press(std::string_view key);
    /// The newest, which is on top.
    static Ref<Button> FindButton(std::string_view handler, std::optional<int> argument = {});
    /// The live panels and screens under the main canvas.
    static int OpenPanels();
    static void ClosePanels();
    static std::string ShownScreen();
    /// The text of the first visible label on an object of that name.
    static std::string TextOf(std::string_view objectName);
    /// Whether a visible label shows exactly that text.
    static bool Shows(std::string_view text);

    /// Hears what the game's analytics hear.
    std::shared_ptr<HeardAnalytics> analytics = std::make_shared<HeardAnalytics>();
};

}  // namespace dustline

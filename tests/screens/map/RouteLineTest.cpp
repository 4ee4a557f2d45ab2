/*
 * Runs the line of dots on a small map built from JSON and checks which dots show and when the
 * unlock is announced. Open sets the models first and builds the map last, because the line reads
 * the newest level and the unlock flag as it starts. Shown then lists the active dots by name, so
 * that a whole state compares as one string.
 */
#include <gtest/gtest.h>

#include "frame/contexts/MainSceneTest.h"
#include "frame/events/GameEvent.h"
#include "frame/level/ILevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "screens/map/RouteLine.h"

namespace dustline {
namespace {

/// A map of its own context with a few stretches of dots, and no stretch into level 9.
constexpr const char* kMap = R"({"name": "Map", "components": {"RouteBootstrap": {}}, "children": [
    {"name": "Line", "components": {"RouteLineView": {}}, "children": [
        {"name": "1_1", "active": false}, {"name": "7_1", "active": false}, {"name": "7_2", "active": false},
        {"name": "8_1", "active": false}, {"name": "8_2", "active": false}, {"name": "8_3", "active": false},
        {"name": "10_1", "active": false}]}]})";

class RouteLineTest : public MainSceneTest {
protected:
    /// Notes the unlocks announced from the map's start on.
    std::vector<GameEvent>& Open(int newest, bool unlocked) {
        // An ASSERT would not compile here, as it needs a function that returns void.
        EXPECT_TRUE(Launch());
        Get<IPlayerModel>().SetLastLevelIndex(newest);
        Get<ILevelModel>().SetUnlockLevel(unlocked);
        // Listening starts before the map is built, so an announcement made at its start is not
        // missed.
        std::vector<GameEvent>& heard = Hear({GameEvent::LevelUnlocked});
        Build(kMap);
        return heard;
    }
    /// The names of the dots shown, in order.
    static std::string Shown() {
        std::string shown;
        for (const Transform* dot : Scenes::FindComponent<RouteLineView>()->GetTransform().Children()) {
            if (dot->Owner().ActiveSelf()) shown += dot->Owner().Name() + " ";
        }
        return shown;
    }
};

TEST_F(RouteLineTest, WithoutAnUnlockEveryStretchUpToTheNewestLevelIsShownAtOnce) {
    std::vector<GameEvent>& heard = Open(7, false);
    EXPECT_EQ(Shown(), "1_1 7_1 7_2 ") << "10_1 leads to level 10";
    RunSeconds(1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(RouteLineTest, AnUnlockRevealsItsStretchADotEveryFifthOfASecondThenAnnouncesIt) {
    std::vector<GameEvent>& heard = Open(8, true);
    // The stretch into the new level, 8, starts hidden, while the earlier ones show at once.
    EXPECT_EQ(Shown(), "1_1 7_1 7_2 ");
    const std::vector<std::pair<float, const char*>> timeline = {
        {0.25f, "1_1 7_1 7_2 8_1 "}, {0.45f, "1_1 7_1 7_2 8_1 8_2 "}, {0.65f, "1_1 7_1 7_2 8_1 8_2 8_3 "}};
    float now = 0;
    for (const auto& [at, shown] : timeline) {
        // Nothing may be announced before the last dot is out. The times lie 0.05 s past the
        // reveals at 0.2, 0.4 and 0.6 s, so a little drift in the frames does no harm.
        EXPECT_TRUE(heard.empty()) << at;
        RunSeconds(at - now);
        now = at;
        EXPECT_EQ(Shown(), shown) << at;
    }
    EXPECT_EQ(heard.size(), 1u);
    RunSeconds(1);
    // A further second brings no second announcement.
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(RouteLineTest, AStretchWithoutDotsEndsAtOnce) {
    std::vector<GameEvent>& heard = Open(9, true);
    RunFrames(2);
    // No dot leads to level 9, so the announcement comes within two frames rather than after a
    // wait.
    EXPECT_EQ(heard.size(), 1u) << "so that the markers take taps again";
    EXPECT_EQ(Shown(), "1_1 7_1 7_2 8_1 8_2 8_3 ");
}

}  // namespace
}  // namespace dustline

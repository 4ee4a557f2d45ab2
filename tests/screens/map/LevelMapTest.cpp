/*
 * Opens the level map over the launched main scene and plays it with the virtual pointer and keys.
 * OpenMap fills the player and level models before it loads the scene, since the map builds its
 * markers and line from them. Taps are aimed by projecting a marker through the map camera, so a
 * test lets the camera settle before it relies on a place on screen. What the map asks for is
 * heard as events, collected in vectors that go on filling as frames run. The last two tests need
 * no scene and check the functions that turn times and names into text and numbers.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>

#include "engine/input/VirtualDevice.h"
#include "engine/render/Camera.h"
#include "frame/contexts/MainSceneTest.h"
#include "frame/events/GameEvent.h"
#include "frame/level/ILevelModel.h"
#include "frame/loading/LoadFailureNotice.h"
#include "frame/player/IPlayerModel.h"
#include "frame/player/LevelResultVo.h"
#include "frame/player/SettingsVo.h"
#include "frame/scenes/ISceneModel.h"
#include "frame/screen/IScreenModel.h"
#include "screens/map/LevelButton.h"
#include "screens/map/LevelScreen.h"
#include "screens/map/RouteCamera.h"
#include "screens/map/RouteLine.h"

namespace dustline {
namespace {

/// The real level map over the main scene, for a player who has finished levels 1 and 2 and may play level 3.
class LevelMapTest : public MainSceneTest {
protected:
    // Returns false if the launch fails or if the level screen and the map camera do not both
    // appear within 10 s. With justUnlocked the map starts with the reveal of level 3 still to
    // come.
    bool OpenMap(bool justUnlocked = false) {
        if (!Launch()) return false;
        IPlayerModel& player = Get<IPlayerModel>();
        for (int level = 1; level <= 2; ++level) {
            auto result = std::make_shared<LevelResultVo>(level);
            // Level 1 gets 2 stars and 40.25 s, level 2 gets 3 stars and 80.5 s; the tests below
            // expect these numbers on the map.
            result->StarCount = level + 1;
            result->ElapsedTime = 40.25f * float(level);
            player.Results().push_back(result);
        }
        player.SetLastLevelIndex(3);
        Get<ILevelModel>().SetCurrentLevelIndex(3);
        Get<ILevelModel>().SetUnlockLevel(justUnlocked);
        Get<ISceneModel>().LoadScene("route", SceneLayer::Middle);
        const bool open = RunUntil(
            [] { return Scenes::FindComponent<LevelScreenView>() && Scenes::FindComponent<RouteCamera>(); }, 10);
        // Without a garage to start from, the start-up's notice of it would lie over the map.
        for (const Ref<LoadFailureNoticeView>& notice : Scenes::FindComponents<LoadFailureNoticeView>())
            DestroyNow(Ref<SceneObject>(&notice->Owner()));
        return open;
    }

    // Looks the marker up by its object's name, and gives null if there is none for that level.
    static Ref<LevelButtonView> Marker(int level) {
        const Ref<SceneObject> marker = MapCamera().markers->Owner().FindChild("Level_" + std::to_string(level));
        return marker ? marker->Get<LevelButtonView>() : nullptr;
    }
    static RouteCamera& MapCamera() { return *Scenes::FindComponent<RouteCamera>(); }
    // Holds only for where the camera is now, so it is worked out afresh for each tap.
    static Vec2 OnScreen(const LevelButtonView& marker) {
        return Vec2(MapCamera().Owner().Get<Camera>()->WorldToScreenPoint(marker.GetTransform().Position()));
    }
    // The press and the release fall in different frames, and two more frames let the map act on
    // the tap.
    void Tap(Vec2 at) {
        VirtualDevice::PointerDown(0, at);
        RunFrames(1);
        VirtualDevice::PointerUp(0, at);
        RunFrames(2);
    }
    /// The screens asked for from now on.
    std::vector<GameElement>& HearScreens() {
        // The vector's address also serves as the listener's key, so it must not change while the
        // test runs.
        auto* asked = &screens_.emplace_back();
        Main().GetDispatcher().AddListener(ScreenEvent::ChangeScreen, Listener(asked, [asked](const Event& event) {
                                               asked->push_back(event.Data<GameElement>());
                                           }));
        return *asked;
    }
    static bool Glows(int level) { return Marker(level)->glow->ActiveSelf(); }
    static std::string Level() { return Scenes::FindComponent<LevelScreenView>()->levelLabel->text; }

private:
    // A list, because adding a vector to it leaves the earlier ones in place; the listeners and
    // the references handed out still point to them.
    std::list<std::vector<GameElement>> screens_;
};

TEST_F(LevelMapTest, MarkersShowProgressAndATapSelectsBeforeASecondOneStarts) {
    ASSERT_TRUE(OpenMap());
    RunSeconds(2);  // the camera settles on level 3
    const Ref<LevelButtonView> first = Marker(1), second = Marker(2), newest = Marker(3);
    ASSERT_TRUE(first && second && newest);
    EXPECT_TRUE(Marker(4)->Owner().ActiveSelf()) << "every level of the list has its marker, those not reached too";
    EXPECT_EQ(second->picture->sprite, second->playedSprite);
    EXPECT_EQ(newest->picture->sprite, newest->normalSprite);
    EXPECT_TRUE(Glows(3));
    EXPECT_FALSE(Glows(2));
    // Counts the stars that are switched on, but gives 0 when their container is off, since they
    // are then not seen.
    auto shownStars = [](const LevelButtonView& marker) {
        int shown = 0;
        for (const Transform* star : marker.starContainer->Children()) shown += star->Owner().ActiveSelf();
        return marker.starContainer->Owner().ActiveSelf() ? shown : 0;
    };
    EXPECT_EQ(shownStars(*first), 2);
    EXPECT_EQ(shownStars(*second), 3);
    EXPECT_EQ(shownStars(*newest), 0);
    EXPECT_EQ(Level(), "Level 3");
    // Level 3 has no result yet, so the panel with the player's time is hidden.
    EXPECT_FALSE(Scenes::FindComponent<LevelScreenView>()->yourTimeLabel->Owner().Parent()->ActiveSelf());

    std::vector<GameEvent>& heard = Hear({GameEvent::LevelChange, GameEvent::LoadLevel});
    std::vector<GameElement>& screens = HearScreens();
    const Vec2 at = OnScreen(*second);
    VirtualDevice::PointerDown(0, at);  // a drag of the map, not a tap
    RunFrames(1);
    // A move of 40 pixels between press and release makes this a drag, so the marker under the
    // finger must not be selected.
    VirtualDevice::PointerMove(0, at + Vec2(0, 40));
    RunFrames(1);
    VirtualDevice::PointerUp(0, at + Vec2(0, 40));
    RunFrames(2);
    EXPECT_TRUE(heard.empty());

    // The drag has moved the map, so the camera gets time to settle before the marker is located
    // again.
    RunSeconds(2);
    Tap(OnScreen(*second));
    // The first tap only selects: the level changes, but nothing is loaded.
    EXPECT_EQ(heard, std::vector<GameEvent>{GameEvent::LevelChange});
    EXPECT_EQ(Get<ILevelModel>().CurrentLevelIndex(), 2);
    EXPECT_TRUE(Glows(2));
    EXPECT_FALSE(Glows(3));
    EXPECT_EQ(newest->picture->sprite, newest->normalSprite) << "the newest level keeps its look";
    EXPECT_EQ(Level(), "Level 2");
    // 80.5 s is one minute and 20.5 seconds.
    EXPECT_EQ(Scenes::FindComponent<LevelScreenView>()->yourTimeLabel->text, "01:20.500");
    EXPECT_TRUE(Scenes::FindComponent<LevelScreenView>()->yourTimeLabel->Owner().Parent()->ActiveSelf());

    // The level is already selected, so this tap starts it. As no control scheme is chosen, that
    // leads to the choice screen, and no LoadLevel is heard.
    Tap(OnScreen(*second));
    EXPECT_TRUE(Get<IScreenModel>().FirstLevel()) << "no control scheme was chosen yet";
    EXPECT_EQ(screens, std::vector<GameElement>{GameElement::SelectControlScreen});
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(LevelMapTest, ALockedMarkerBouncesAndATapOverTheLevelScreenReachesNoMarker) {
    ASSERT_TRUE(OpenMap());
    RunSeconds(2);
    std::vector<GameEvent>& heard = Hear({GameEvent::LevelChange, GameEvent::PlayAudio});
    // Level 1 lies under the level screen's card while the map is centred on level 3.
    Tap(OnScreen(*Marker(1)));
    // Had the tap gone through the card to the marker, a level change or a sound would have been
    // heard.
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Get<ILevelModel>().CurrentLevelIndex(), 3);

    // Lock level 2 as if it were never played, and tap it.
    Marker(2)->SetLocked(true);
    Tap(OnScreen(*Marker(2)));
    // The locked marker answers with a sound and a bounce and leaves the selected level alone.
    EXPECT_EQ(heard, std::vector<GameEvent>{GameEvent::PlayAudio});
    EXPECT_TRUE(Marker(2)->picture->Owner().Get<Animation>()->IsPlaying());
    EXPECT_EQ(Get<ILevelModel>().CurrentLevelIndex(), 3);
}

TEST_F(LevelMapTest, AnUnlockRevealsItsStretchThenOpensTheNewMarker) {
    ASSERT_TRUE(OpenMap(true));
    const Ref<LevelButtonView> newest = Marker(3);
    // Level 3 is already open to the player, but its marker stays locked until the line has been
    // drawn to it.
    EXPECT_TRUE(newest->IsLocked());
    // During the reveal the camera aims at the midpoint of the old and the new marker, so that the
    // stretch between them is in view.
    const Vec3 between = (Marker(2)->GetTransform().Position() + newest->GetTransform().Position()) * 0.5f;
    EXPECT_NEAR(MapCamera().Target().x, between.x, 0.01f);
    EXPECT_NEAR(MapCamera().Target().y, between.y, 0.01f);
    std::vector<GameEvent>& heard = Hear({GameEvent::LevelUnlocked, GameEvent::LevelChange});
    Tap(OnScreen(*newest));
    EXPECT_TRUE(heard.empty()) << "a locked marker opens only when the line reaches it";

    ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }, 5));
    EXPECT_EQ(heard, std::vector<GameEvent>{GameEvent::LevelUnlocked});
    // The flag is used up by the reveal, so the next opening of the map would not play it again.
    EXPECT_FALSE(Get<ILevelModel>().UnlockLevel());
    EXPECT_FALSE(newest->IsLocked());
    EXPECT_TRUE(Glows(3));
    EXPECT_EQ(newest->picture->sprite, newest->normalSprite);
    EXPECT_TRUE(newest->sparkles->IsPlaying());
    for (const Transform* dot : Scenes::FindComponent<RouteLineView>()->GetTransform().Children()) {
        // A dot's name begins with the level its stretch leads to, so the dots up to level 3 are
        // on and the later ones off.
        EXPECT_EQ(dot->Owner().ActiveSelf(), RouteLineView::LevelOf(dot->Owner().Name()) <= 3) << dot->Owner().Name();
    }
}

TEST_F(LevelMapTest, TheCameraFollowsADragAndStaysOnTheMap) {
    ASSERT_TRUE(OpenMap());
    RunSeconds(3);
    RouteCamera& camera = MapCamera();
    // Holds the limits of the camera's position: x is the left one and w the top one, as used
    // below.
    const Vec4 range = camera.AllowedRange();
    const Vec3 start = camera.GetTransform().Position();
    // Without this room the pan below would be cut short by the limit and the distance could not
    // be checked.
    ASSERT_GT(start.x - 1, range.x) << "the map is wide enough to pan a unit left";

    const Vec2 middle(640, 400);
    VirtualDevice::PointerDown(0, middle);
    RunFrames(1);
    VirtualDevice::PointerMove(0, middle + Vec2(100, 0));
    RunFrames(1);
    // The finger goes right, so the view goes left, as if the map itself were pulled along.
    EXPECT_NEAR(camera.Target().x, start.x - 1, 0.01f) << "100 pixels move the target by a unit, against the finger";
    EXPECT_NEAR(camera.Target().y, start.y, 0.01f);

    // Far more than the map allows in both directions: right takes the camera to its left limit,
    // and down takes it to its top one.
    VirtualDevice::PointerMove(0, middle + Vec2(5000, -90000));
    RunSeconds(6);
    VirtualDevice::PointerUp(0, middle + Vec2(5000, -90000));
    RunFrames(1);
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().x, range.x);
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().y, range.w) << "at the top it may show a unit beyond the map";

    // A drag that starts on the level screen's card leaves the map where it is.
    const Vec3 target = camera.Target();
    // Screen y grows upwards, so this point is near the lower edge, where the card lies.
    const Vec2 card(640, 60);
    VirtualDevice::PointerDown(0, card);
    RunFrames(1);
    VirtualDevice::PointerMove(0, card + Vec2(0, 10));
    RunFrames(1);
    VirtualDevice::PointerUp(0, card + Vec2(0, 10));
    RunFrames(1);
    ExpectNear(camera.Target(), target);
}

TEST_F(LevelMapTest, TheLevelScreenPlaysThroughTheControlChoiceAndEscapeLeadsToTheGarage) {
    ASSERT_TRUE(OpenMap());
    std::vector<GameElement>& screens = HearScreens();
    // The button takes the same way as a second tap on a selected marker, with the choice of
    // controls first.
    Scenes::FindComponent<LevelScreenView>()->CallHandler("OnNextClick", {});
    RunFrames(1);
    EXPECT_TRUE(Get<IScreenModel>().FirstLevel()) << "no control scheme was chosen yet";
    EXPECT_EQ(screens, std::vector<GameElement>{GameElement::SelectControlScreen});

    Get<ISceneModel>().LoadScene("route", SceneLayer::Middle, true);
    ASSERT_TRUE(RunUntil([] { return Scenes::FindComponent<LevelScreenView>() != nullptr; }, 10));
    std::vector<GameEvent>& heard = Hear({GameEvent::LoadGarage});
    VirtualDevice::SetKey("Escape", true);
    // Escape is held for two frames, yet the garage is asked for once: the press counts, not the
    // holding.
    RunFrames(2);
    VirtualDevice::SetKey("Escape", false);
    EXPECT_EQ(heard, std::vector<GameEvent>{GameEvent::LoadGarage});
}

// The time is rounded to whole milliseconds before it is split, so 59.9996 s carries over to a
// full minute and 0.0004 s becomes zero. Whole hours are dropped: 3725 s is 1 h 2 min 5 s and
// shows as 02:05.000.
TEST(LevelScreenTime, IsMinutesSecondsAndMillisecondsWithinTheHour) {
    EXPECT_EQ(LevelScreenView::FormatTime(83.5f), "01:23.500");
    EXPECT_EQ(LevelScreenView::FormatTime(3725), "02:05.000");
    EXPECT_EQ(LevelScreenView::FormatTime(0.0004f), "00:00.000");
    EXPECT_EQ(LevelScreenView::FormatTime(59.9996f), "01:00.000");
}

// A marker's number follows the underscore and ends at the first character that is not a digit, so
// "Level_7(Clone)" gives 7. A dot's number stands before the first underscore, so "8_2_a" gives 8.
// A name without such a number gives 0, which is no level.
TEST(LevelMapNames, GiveTheLevelAfterTheFirstUnderscore) {
    EXPECT_EQ(LevelButtonView::IndexFromName("Level_12"), 12);
    EXPECT_EQ(LevelButtonView::IndexFromName("Level_7(Clone)"), 7);
    EXPECT_EQ(LevelButtonView::IndexFromName("Level"), 0);
    EXPECT_EQ(RouteLineView::LevelOf("10_1"), 10);
    EXPECT_EQ(RouteLineView::LevelOf("8_2_a"), 8);
    EXPECT_EQ(RouteLineView::LevelOf("Markers"), 0);
}

}  // namespace
}  // namespace dustline

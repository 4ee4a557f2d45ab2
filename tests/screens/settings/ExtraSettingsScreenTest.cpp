/*
 * Runs the tuning screen in a small context of its own and checks that its sliders change the
 * game's configuration at once, that closing keeps the values for the next start, and that its
 * buttons change the player's coins and level results. Opening builds the scene with the
 * bootstrap, runs a frame so the context exists, and only then listens for screen changes. Those
 * requests are noted, not carried out, so the tests can compare them with what was asked.
 */
#include "screens/settings/ExtraSettingsScreen.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/VirtualDevice.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "frame/config/GameConfig.h"
#include "frame/events/GameEvent.h"
#include "frame/level/LevelModel.h"
#include "frame/player/LevelResultVo.h"
#include "frame/player/PlayerModel.h"
#include "frame/types/GameTypes.h"
#include "frame/vehicle/VehicleModel.h"
#include "mvc/Context.h"
#include "services/back_end/LocalSaveService.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

// The game binds the tuning screen nowhere; this context does, with what its mediator needs.
class TuningTestContext final : public Context {
public:
    using Context::Context;

protected:
    void MapBindings() override {
        BindShared<IPlayerModel, PlayerModel>();
        BindShared<ILevelModel, LevelModel>();
        BindShared<IVehicleModel, VehicleModel>();
        BindShared<IBackEndService, LocalSaveService>();
        Mediate<ExtraSettingsScreenView, ExtraSettingsScreenMediator>();
    }
};
class TuningTestBootstrap final : public Bootstrap<TuningTestContext> {};
// The scene text in Open names the bootstrap as a component, which needs the type to be
// registered.
const Registered<TuningTestBootstrap> kTuningTestBootstrap;

class ExtraSettingsScreenTest : public EngineTest {
protected:
    ExtraSettingsScreenTest() { Open(); }

    void Open() {
        Build(R"({"name": "Main", "components": {"TuningTestBootstrap": {}}, "children": [
            {"name": "Canvas", "components": {"Canvas": {}, "RectLayout": {}},
             "children": [{"name": "Tuning", "include": "GUI/ExtraSettingsScreen"}]}]})");
        RunFrames(1);
        // Context::First() is dereferenced here, so the frame above has to come first.
        Context::First()->GetDispatcher().AddListener(
            ScreenEvent::ChangeScreen,
            Listener(this, [this](const Event& event) { screensAsked.push_back(event.Data<GameElement>()); }));
    }
    // The pointer is dereferenced unchecked; this relies on the binding in MapBindings.
    IPlayerModel& Player() { return *Context::First()->GetInjector().TryGet<IPlayerModel>(); }
    static ExtraSettingsScreenView& View() { return *Scenes::FindComponent<ExtraSettingsScreenView>(); }

    // Press and release get a frame each, so the input is seen as two steps at the object's
    // position. A failed assertion leaves this helper only, and the test goes on.
    void TapObject(std::string_view name) {
        const Ref<SceneObject> object = Scenes::Find(name);
        ASSERT_TRUE(object) << name;
        const Vec2 at = object->Get<RectLayout>()->ScreenPosition();
        VirtualDevice::PointerDown(0, at);
        RunFrames(1);
        VirtualDevice::PointerUp(0, at);
        RunFrames(1);
    }

    std::vector<GameElement> screensAsked;
};

TEST_F(ExtraSettingsScreenTest, SlidersApplyTheTuningAtOnceAndClosingKeepsItForTheNextStart) {
    // The reference stays tied to the live configuration, so the checks after the sliders move
    // read the new values without asking again.
    const GameConfig& config = GameConfig::Get();
    EXPECT_FLOAT_EQ(View().SteeringAngleSlider->Value(), config.SteerMaxAngle);
    EXPECT_EQ(View().TireAngleLabel->Text(), "38");
    EXPECT_EQ(View().SensitivityLabel->Text(), "0.70");

    View().SteeringAngleSlider->SetValue(200);
    View().TireAngleSlider->SetValue(45.4f);
    View().SensitivitySlider->SetValue(1.25f);
    EXPECT_FLOAT_EQ(config.SteerMaxAngle, 200);
    EXPECT_FLOAT_EQ(config.TireMaxAngle, 45.4f);
    EXPECT_FLOAT_EQ(config.AccelerometerSensitivity, 1.25f);
    // The label rounds to a whole number while the configuration keeps 45.4; sensitivity is shown
    // with two decimals.
    EXPECT_EQ(View().TireAngleLabel->Text(), "45");
    EXPECT_EQ(View().SensitivityLabel->Text(), "1.25");

    VirtualDevice::SetKey("Escape", true);
    RunFrames(1);
    VirtualDevice::SetKey("Escape", false);
    RunFrames(1);
    EXPECT_EQ(screensAsked, (std::vector<GameElement>{GameElement::Back}));
    // The mediator removes the screen itself: this context only notes the request to go back.
    EXPECT_FALSE(Scenes::FindComponent<ExtraSettingsScreenView>());

    Relaunch();
    // The tuned values are expected once the start overrides are applied, so closing the screen
    // must have stored them before the relaunch.
    GameConfig::Get().ApplyStartOverrides();
    EXPECT_FLOAT_EQ(GameConfig::Get().SteerMaxAngle, 200);
    EXPECT_FLOAT_EQ(GameConfig::Get().TireMaxAngle, 45.4f);
    EXPECT_FLOAT_EQ(GameConfig::Get().AccelerometerSensitivity, 1.25f);
}

TEST_F(ExtraSettingsScreenTest, ButtonsFillAndEmptyThePurseAndOpenEveryLevel) {
    // Three blank levels are enough, as the unlock is checked by one result per level in the list.
    // They must be in the model before "Unlock" is tapped.
    auto levels = LevelList{std::make_shared<LevelVo>(), std::make_shared<LevelVo>(), std::make_shared<LevelVo>()};
    Context::First()->GetInjector().TryGet<ILevelModel>()->SetLevelList(levels);

    TapObject("Cash");
    EXPECT_EQ(Player().Coin(), ExtraSettingsScreenMediator::kCashAmount);
    TapObject("ClearFuel");
    TapObject("Reset");
    // Neither "ClearFuel" nor "Reset" may touch the coins; "Clear" is the button that empties
    // them.
    EXPECT_EQ(Player().Coin(), ExtraSettingsScreenMediator::kCashAmount);
    TapObject("Clear");
    EXPECT_EQ(Player().Coin(), 0);

    TapObject("Unlock");
    ASSERT_EQ(Player().Results().size(), 3u);
    for (int level = 1; level <= 3; ++level) {
        // Levels count from 1 and the list from 0, so level 1 is found at position 0.
        const LevelResultVo& result = *Player().Results()[static_cast<std::size_t>(level - 1)];
        EXPECT_EQ(result.Index, level);
        EXPECT_EQ(result.StarCount, 2);
        EXPECT_EQ(result.CollectedCoin, 24);
        EXPECT_FLOAT_EQ(result.ElapsedTime, 34585);
    }
    EXPECT_EQ(Player().LastLevelIndex(), 1);
    // Up to here no button may have asked for another screen, so the single Back below belongs to
    // "Close".
    EXPECT_TRUE(screensAsked.empty());

    TapObject("Close");
    EXPECT_EQ(screensAsked, (std::vector<GameElement>{GameElement::Back}));
}

}  // namespace
}  // namespace dustline

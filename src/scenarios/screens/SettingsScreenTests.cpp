// The buy-fuel panel and the settings screen alone, each with one scenario.

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/localisation/Localisation.h"
#include "frame/player/SettingsVo.h"
#include "scenarios/harness/ScreenTestScene.h"
#include "screens/control_select/SelectControlScreen.h"
#include "screens/panels/PanelMediators.h"
#include "screens/panels/PanelViews.h"
#include "screens/settings/SettingsScreen.h"

namespace dustline {

/// Fuel at a random price from 10 to 149 coins; both answers only log.
class InitFillTankScreenTestCommand final : public ScreenScenario {
    GameElement Prepare() override {
        // Range leaves out its upper bound, so a highest price of 150 would need 151 here. The
        // price is drawn anew on each run of the scenario.
        screenModel->SetButtonLabel(fmt::format("{}", Random::Shared().Range(10, 150)));
        // Both callbacks are replaced, so nothing from an earlier panel stays and no clearing is
        // needed.
        screenModel->SetOnConfirm(OnConfirm);
        screenModel->SetOnCancel(OnCancel);
        return GameElement::FillTankPanel;
    }

    // Static functions without state: they stand in for the purchase and for the way back, so
    // neither the fuel nor the coins change.
    static void OnConfirm() { Log::Info("buy fuel command"); }
    static void OnCancel() { Log::Info("return to garage if level start"); }
};

/// Scheme A, volume 0.4, music 0.7, the middle quality and English.
class InitSettingsScreenTestCommand final : public ScreenScenario {
    GameElement Prepare() override {
        // A reference into the player's own settings: the assignments below change that object
        // directly, with no setter and no event. Settings() must therefore give an object here, as
        // it is dereferenced without a test.
        SettingsVo& settings = *playerModel->Settings();
        settings.ControllerType = ControlType::A;
        settings.Volume = 0.4f;
        settings.Music = 0.7f;
        settings.Quality = 1;
        // The language is held in two places, this record and Localisation, so another choice
        // means changing both strings together.
        settings.Language = "en";
        Localisation::SetLanguage("en");  // the screen speaks the language that it shows as chosen
        return GameElement::SettingsScreen;
    }
};

class FillTankScreenTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    void MapScene() override {
        // The fuel panel is one more user of the general confirm mediator; its two answers are the
        // callbacks set in the scenario.
        Mediate<FillTankPanelView, ConfirmPanelMediator>();
        StartWith<InitFillTankScreenTestCommand>();
    }
};

class SettingsScreenTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    void MapScene() override {
        // The scenario does not open this screen itself; the mapping gives it a mediator if it is
        // shown from the settings.
        Mediate<SelectControlScreenView, SelectControlScreenMediator>();
        Mediate<SettingsScreenView, SettingsScreenMediator>();
        // Volume, music, language and quality are separate views with a mediator each, beside the
        // one for the whole screen. Without its mapping a control would appear with nothing behind
        // it.
        Mediate<VolumeControlView, VolumeControlMediator>();
        Mediate<MusicControlView, MusicControlMediator>();
        Mediate<LanguageSelectorView, LanguageSelectorMediator>();
        Mediate<QualitySelectorView, QualitySelectorMediator>();
        // Comes after the mappings, so the views that the scenario brings up already have their
        // mediators.
        StartWith<InitSettingsScreenTestCommand>();
    }
};

// Each bootstrap picks one context, so the two screens are separate scenes that share no bindings.
class FillTankScreenTestBootstrap final : public ScreenTestBootstrap<FillTankScreenTestContext> {};
class SettingsScreenTestBootstrap final : public ScreenTestBootstrap<SettingsScreenTestContext> {};
const Registered<FillTankScreenTestBootstrap> kFillTankScreenTestBootstrap;
const Registered<SettingsScreenTestBootstrap> kSettingsScreenTestBootstrap;

}  // namespace dustline

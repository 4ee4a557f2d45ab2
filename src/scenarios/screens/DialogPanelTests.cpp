// The one-button alert and the two-button confirm panel alone, with scripted texts and callbacks that only log.

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/core/Enums.h"
#include "engine/core/Random.h"
#include "engine/localisation/Localisation.h"
#include "scenarios/harness/ScreenTestScene.h"
#include "screens/panels/PanelMediators.h"
#include "screens/panels/PanelViews.h"

namespace dustline {
namespace {

using Arguments = fmt::dynamic_format_arg_store<fmt::format_context>;

/// The key's text with its numbered places ("{0}") filled; a text that is no format reads as it is.
std::string Formatted(std::string_view key, const Arguments& arguments) {
    std::string text = Localisation::Text(key);
    try {
        return fmt::vformat(text, arguments);
    } catch (const std::exception&) {
        return text;
    }
}

}  // namespace

/// An alert whose button logs "Ok.".
class AlertScenario : public ScreenScenario {
protected:
    GameElement Alert(std::string_view titleKey, std::string_view descriptionKey) {
        screenModel->SetTitle(Localisation::Text(titleKey));
        screenModel->SetDescription(Localisation::Text(descriptionKey));
        screenModel->SetButtonLabel(Localisation::Text("ConfirmButton"));
        screenModel->SetOnConfirm(LogLine("Ok."));
        return GameElement::AlertPanel;
    }
};

class InitAlertScreenTestCommand final : public AlertScenario {
    GameElement Prepare() override { return Alert("TryLaterTitle", "TryLaterDescription"); }
};

class NoConnectionAlertCommand final : public AlertScenario {
    GameElement Prepare() override { return Alert("NoConnection", "NoConnectionDescription"); }
};

/// A question whose confirm logs "Buy." and whose cancel logs "Cancel.".
class ConfirmScenario : public ScreenScenario {
protected:
    GameElement Confirm(std::string title, std::string description) {
        screenModel->SetTitle(std::move(title));
        screenModel->SetDescription(std::move(description));
        screenModel->SetButtonLabel(Localisation::Text("ConfirmButton"));
        screenModel->SetCancelButtonLabel(Localisation::Text("CancelButton"));
        screenModel->SetOnConfirm(LogLine("Buy."));
        screenModel->SetOnCancel(LogLine("Cancel."));
        return GameElement::ConfirmPanel;
    }
};

/// Tyres of a random level from 1 to 3, at a random price.
class InitConfirmScreenTestCommand final : public ConfirmScenario {
    GameElement Prepare() override {
        // The type by its own name, whatever the player's language.
        const std::string upgrade(EnumName(UpgradeType::Tires));
        const int level = Random::Shared().Range(1, 4);
        Arguments titleArguments;
        titleArguments.push_back(upgrade);
        titleArguments.push_back(level);
        std::string title = Formatted("UpgradeBuyTitle", titleArguments);
        const int price = Random::Shared().Range(20, 2000);
        Arguments descriptionArguments;
        descriptionArguments.push_back(upgrade);
        descriptionArguments.push_back(level);
        descriptionArguments.push_back(price);
        return Confirm(std::move(title), Formatted("UpgradeBuyDescription", descriptionArguments));
    }
};

/// The catalogue's current car, by its name in capitals.
class BuyCarConfirmCommand final : public ConfirmScenario {
    GameElement Prepare() override { return Confirm(CurrentCarTitle(), Localisation::Text("Sure")); }
};

class QuitAppConfirmCommand final : public ConfirmScenario {
    GameElement Prepare() override { return Confirm(Localisation::Text("QuitGame"), Localisation::Text("Sure")); }
};

class AlertScreenTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    void MapScene() override {
        Mediate<AlertPanelView, AlertPanelMediator>();
        StartWith<InitAlertScreenTestCommand>();
        On<NoConnectionAlertCommand>("2");
    }
};

class ConfirmScreenTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    void MapScene() override {
        Mediate<ConfirmPanelView, ConfirmPanelMediator>();
        StartWith<InitConfirmScreenTestCommand>();
        On<BuyCarConfirmCommand>("2");
        On<QuitAppConfirmCommand>("3");
    }
};

class AlertScreenTestBootstrap final : public ScreenTestBootstrap<AlertScreenTestContext> {};
class ConfirmScreenTestBootstrap final : public ScreenTestBootstrap<ConfirmScreenTestContext> {};
const Registered<AlertScreenTestBootstrap> kAlertScreenTestBootstrap;
const Registered<ConfirmScreenTestBootstrap> kConfirmScreenTestBootstrap;

}  // namespace dustline

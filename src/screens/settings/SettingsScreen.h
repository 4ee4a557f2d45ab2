#pragma once

#include <cstdint>
#include <string>

#include "engine/localisation/Localisation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "frame/player/IPlayerModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"
#include "screens/widgets/Translate.h"

namespace dustline {

enum class SettingsScreenEvent { Close, Controllers };
/// Only `Update` is raised.
enum class VolumeControlEvent { Update, ToggleMute, Mute, Unmute };
/// With 0 for the previous language and 1 for the next.
enum class LanguageSelectorEvent { Update };
/// With 0 for a lower level and 1 for a higher; the view's own, unlike the quality probe's.
enum class QualityLevelSelectorEvent { Update };

/// The settings: the widgets below, the control scheme's button, the privacy policy and the way back; Escape closes.
class SettingsScreenView final : public View {
public:
    Ref<Translate> ButtonTranslator;
    std::string ControllerTypeLanguageKeyPrefix = "ControllerType_";

    void Describe(Members& members) override;
    /// The button names the scheme, "A" to "D".
    void SetControllerType(std::string_view scheme);

    void OnCloseClick() { dispatcher.Dispatch(SettingsScreenEvent::Close); }
    void OnControllersClick() { dispatcher.Dispatch(SettingsScreenEvent::Controllers); }
    void OnPrivacyPolicyClick();

private:
    void OnUpdate() override;
};

/// A volume from 0 to 1 on a slider, with the level written beside it when there is a label.
class VolumeControlView : public View {
public:
    std::string LabelPrecision = "0.00";
    Ref<Slider> VolumeSlider;
    Ref<Label> VolumeLabel;
    Ref<Button> MuteButton;

    void Describe(Members& members) override;
    float Level() const;
    void SetLevel(float level);

    void OnLevelChange(float value);
    /// Remembers the level that a mute would restore; the level itself stays.
    void OnToggleVolume();

private:
    void ShowLabel();

    float tempValue_ = 0;
};

class MusicControlView final : public VolumeControlView {};

/// Steps through the game's languages, each shown by its own name.
class LanguageSelectorView final : public View {
public:
    Ref<Label> LanguageLabel;

    void Describe(Members& members) override;
    /// Shown in capitals.
    void SetLanguage(std::string_view name);

    void OnLanguageClick(int step) { dispatcher.Dispatch(LanguageSelectorEvent::Update, step); }
};

/// Steps through the graphics quality levels, each named in the player's language.
class QualitySelectorView final : public View {
public:
    Ref<Translate> LabelTransator;
    std::string QualityLevelLanguageKeyPrefix = "QualityLevel_";
    std::int16_t LevelCount = 3;

    void Describe(Members& members) override;
    void SetLevel(std::int16_t level);

    void OnQualityClick(int step) { dispatcher.Dispatch(QualityLevelSelectorEvent::Update, step); }
};

/// Saves the settings and goes back to where the player came from when the screen closes.
class SettingsScreenMediator : public Mediator<SettingsScreenView> {
    Inject<IPlayerModel> playerModel{this};
    bool closed_ = false;

    void OnRegister() override;
    void OnClose();
    void OnController();
};

/// Both volume sliders drive the one listener volume: the last one moved wins.
class VolumeControlMediator : public Mediator<VolumeControlView> {
    Inject<IPlayerModel> playerModel{this};

    void OnRegister() override;
    void OnSliderMoved();  // not OnUpdate, which would run every frame
};

class MusicControlMediator : public Mediator<MusicControlView> {
    Inject<IPlayerModel> playerModel{this};

    void OnRegister() override;
    void OnSliderMoved();  // not OnUpdate, which would run every frame
};

/// A language that the game has no texts for shows the first until the player steps.
class LanguageSelectorMediator : public Mediator<LanguageSelectorView> {
    Inject<IPlayerModel> playerModel{this};
    int currentLanguageIndex_ = 0;

    void OnRegister() override;
    void OnLanguage(int step);
};

class QualitySelectorMediator : public Mediator<QualitySelectorView> {
    Inject<IPlayerModel> playerModel{this};

    void OnRegister() override;
    void OnQuality(int step);
};

/// Capitals of the letters that have them in the game's languages, others as they are.
std::string UpperCase(std::string_view text);

}  // namespace dustline

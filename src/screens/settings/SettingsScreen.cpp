/*
 * Connects the settings widgets to the player's settings and to the engine. Each mediator fills
 * its view from the stored settings when it registers, then answers the view's event by reading
 * the slider or stepping a choice. Volume, language and quality changes go to the settings object
 * and to the engine at once. The widgets' mediators raise no save themselves: the screen's
 * mediator raises SaveGame when it closes.
 */
#include "screens/settings/SettingsScreen.h"

#include "driving/effects/CarEffects.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Quality.h"
#include "engine/scene/Members.h"
#include "frame/events/GameEvent.h"
#include "frame/player/SettingsVo.h"
#include "frame/types/GameTypes.h"
#include "screens/widgets/NumberFormat.h"

namespace dustline {
namespace {

const Registered<SettingsScreenView> kSettingsScreenView;
const Registered<VolumeControlView> kVolumeControlView;
const Registered<MusicControlView> kMusicControlView;
const Registered<LanguageSelectorView> kLanguageSelectorView;
const Registered<QualitySelectorView> kQualitySelectorView;

/// Either slider: the listener's volume and the setting take its level.
void ApplyVolume(float level, float SettingsVo::*setting, IPlayerModel& player) {
    // The member pointer picks the setting, while the listener is the same for both sliders.
    // Moving Volume to 0.5 and then Music to 0.2 leaves the listener at 0.2, with both numbers
    // kept in the settings.
    Audio::SetVolume(level);
    (*player.Settings()).*setting = level;
}

}  // namespace

// Works on UTF-8 bytes and keeps the length, so the reserved size is exact. Plain a to z are
// shifted directly, and two-byte letters led by 0xC3 have their second byte lowered: é is C3 A9,
// and A9 - 20 gives C3 89, which is É. Bytes of other sequences pass through unchanged, as they
// are all 0x80 or above and cannot match a to z.
std::string UpperCase(std::string_view text) {
    std::string upper;
    upper.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, 0xC3 would be negative and the comparisons below would fail
        // without this cast.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 'a' && byte <= 'z') {
            upper += static_cast<char>(byte - 'a' + 'A');
        } else if (byte == 0xC3 && i + 1 < text.size()) {
            // U+00E0..U+00FE, but for the division sign, have their capitals 0x20 below.
            const auto next = static_cast<unsigned char>(text[i + 1]);
            // The lead byte is the same for the small letter and its capital.
            upper += text[i];
            upper += static_cast<char>(next >= 0xA0 && next <= 0xBE && next != 0xB7 ? next - 0x20 : next);
            // The second byte has been written already, and without this skip it would be added
            // twice.
            ++i;
        } else {
            // A 0xC3 that ends the text also lands here, since it has no second byte to look at.
            upper += text[i];
        }
    }
    return upper;
}

void SettingsScreenView::Describe(Members& members) {
    members.Field("ButtonTranslator", ButtonTranslator);
    members.Field("ControllerTypeLanguageKeyPrefix", ControllerTypeLanguageKeyPrefix);
    members.Handler("OnCloseClick", &SettingsScreenView::OnCloseClick);
    members.Handler("OnControllersClick", &SettingsScreenView::OnControllersClick);
    members.Handler("OnPrivacyPolicyClick", &SettingsScreenView::OnPrivacyPolicyClick);
}

// With the default prefix, scheme "A" gives the key "ControllerType_A", so each scheme name needs
// a text under such a key.
void SettingsScreenView::SetControllerType(std::string_view scheme) {
    if (ButtonTranslator) ButtonTranslator->SetKey(ControllerTypeLanguageKeyPrefix + std::string(scheme));
}

void SettingsScreenView::OnPrivacyPolicyClick() { Application::OpenUrl(Application::Deployment("privacyPolicyUrl")); }

void SettingsScreenView::OnUpdate() {
    if (Input::KeyPressed(Key::Escape)) dispatcher.Dispatch(SettingsScreenEvent::Close);
}

void VolumeControlView::Describe(Members& members) {
    members.Field("LabelPrecision", LabelPrecision);
    members.Field("VolumeSlider", VolumeSlider);
    members.Field("VolumeLabel", VolumeLabel);
    members.Field("MuteButton", MuteButton);
    members.Handler("OnLevelChange", &VolumeControlView::OnLevelChange);
    members.Handler("OnToggleVolume", &VolumeControlView::OnToggleVolume);
}

// A missing slider reads as 0, which is then also what the label shows and the mediator stores.
float VolumeControlView::Level() const { return VolumeSlider ? VolumeSlider->Value() : 0; }

// Set quietly, so that showing a stored level does not raise Update and change the listener's
// volume. The label reads the slider and therefore comes second.
void VolumeControlView::SetLevel(float level) {
    if (VolumeSlider) VolumeSlider->SetValueQuietly(level);
    ShowLabel();
}

// The argument is not used, because the mediator and the label both ask Level().
void VolumeControlView::OnLevelChange(float) {
    dispatcher.Dispatch(VolumeControlEvent::Update);
    ShowLabel();
}

void VolumeControlView::OnToggleVolume() {
    if (Level() != 0) tempValue_ = Level();
    OnLevelChange(Level());
}

void VolumeControlView::ShowLabel() {
    if (VolumeLabel) VolumeLabel->SetText(FormatNumber(Level(), LabelPrecision));
}

void LanguageSelectorView::Describe(Members& members) {
    members.Field("LanguageLabel", LanguageLabel);
    members.Handler("OnLanguageClick", &LanguageSelectorView::OnLanguageClick);
}

void LanguageSelectorView::SetLanguage(std::string_view name) {
    if (LanguageLabel) LanguageLabel->SetText(UpperCase(name));
}

void QualitySelectorView::Describe(Members& members) {
    members.Field("LabelTransator", LabelTransator);
    members.Field("QualityLevelLanguageKeyPrefix", QualityLevelLanguageKeyPrefix);
    members.Field("LevelCount", LevelCount);
    members.Handler("OnQualityClick", &QualitySelectorView::OnQualityClick);
}

// With the default prefix, level 2 gives the key "QualityLevel_2".
void QualitySelectorView::SetLevel(std::int16_t level) {
    if (LabelTransator) LabelTransator->SetKey(QualityLevelLanguageKeyPrefix + std::to_string(level));
}

void SettingsScreenMediator::OnRegister() {
    Listen(view->dispatcher, SettingsScreenEvent::Close, &SettingsScreenMediator::OnClose);
    Listen(view->dispatcher, SettingsScreenEvent::Controllers, &SettingsScreenMediator::OnController);
    view->SetControllerType(EnumName(playerModel->Settings()->ControllerType));
}

// The widgets have already written their changes into the settings, so one SaveGame here covers
// them all. It goes out before the screen change and before this object is destroyed.
void SettingsScreenMediator::OnClose() {
    if (closed_) return;
    closed_ = true;
    Dispatch(GameEvent::PlayAudio, AudioClipType::Click);
    Dispatch(GameEvent::SaveGame);
    Dispatch(ScreenEvent::ChangeScreen, GameElement::Back);
    Destroy(Ref<SceneObject>(&Owner()));
}

// Opens the panel without saving or destroying this screen; both are left to OnClose.
void SettingsScreenMediator::OnController() {
    Dispatch(GameEvent::PlayAudio, AudioClipType::Click);
    Dispatch(ScreenEvent::OpenPanel, GameElement::SelectControlScreen);
}

void VolumeControlMediator::OnRegister() {
    // Only the slider takes the stored level here. The listener's volume stays as it is until the
    // player moves the slider.
    Listen(view->dispatcher, VolumeControlEvent::Update, &VolumeControlMediator::OnSliderMoved);
    view->SetLevel(playerModel->Settings()->Volume);
}

void VolumeControlMediator::OnSliderMoved() { ApplyVolume(view->Level(), &SettingsVo::Volume, *playerModel); }

void MusicControlMediator::OnRegister() {
    Listen(view->dispatcher, VolumeControlEvent::Update, &MusicControlMediator::OnSliderMoved);
    view->SetLevel(playerModel->Settings()->Music);
}

void MusicControlMediator::OnSliderMoved() { ApplyVolume(view->Level(), &SettingsVo::Music, *playerModel); }

void LanguageSelectorMediator::OnRegister() {
    Listen(view->dispatcher, LanguageSelectorEvent::Update, &LanguageSelectorMediator::OnLanguage);
    // The stored language is optional, and value_or gives the search a string to compare even when
    // none was chosen.
    const std::string code = playerModel->Settings()->Language.value_or("");
    // Stays 0 when no code matches, which keeps the index valid for the lookup below. The stored
    // setting itself is not altered by this fallback.
    currentLanguageIndex_ = 0;
    for (std::size_t i = 0; i < Localisation::kLanguages.size(); ++i) {
        if (Localisation::kLanguages[i].code == code) {
            currentLanguageIndex_ = static_cast<int>(i);
            break;
        }
    }
    view->SetLanguage(Localisation::kLanguages[currentLanguageIndex_].nativeName);
}

void LanguageSelectorMediator::OnLanguage(int step) {
    Dispatch(GameEvent::PlayAudio, AudioClipType::Click);
    const int count = static_cast<int>(Localisation::kLanguages.size());
    // The index wraps at both ends: with 5 languages, a step back from 0 gives 4 and a step
    // forward from 4 gives 0. Any other step value keeps the index and applies the same language
    // again.
    if (step == 0) currentLanguageIndex_ = currentLanguageIndex_ == 0 ? count - 1 : currentLanguageIndex_ - 1;
    if (step == 1) currentLanguageIndex_ = currentLanguageIndex_ == count - 1 ? 0 : currentLanguageIndex_ + 1;
    const Localisation::SupportedLanguage& language = Localisation::kLanguages[currentLanguageIndex_];
    view->SetLanguage(language.nativeName);
    playerModel->Settings()->Language = std::string(language.code);
    Localisation::SetLanguage(language.code);
}

void QualitySelectorMediator::OnRegister() {
    Listen(view->dispatcher, QualityLevelSelectorEvent::Update, &QualitySelectorMediator::OnQuality);
    view->SetLevel(playerModel->Settings()->Quality);
}

// With LevelCount at 3, a step down from 0 gives 2 and a step up from 2 gives 0. The count comes
// from the view, so it has to agree with the levels the engine offers and the texts that exist.
void QualitySelectorMediator::OnQuality(int step) {
    Dispatch(GameEvent::PlayAudio, AudioClipType::Click);
    SettingsVo& settings = *playerModel->Settings();
    int quality = settings.Quality;
    // A stored level out of range steps from where it is, and wraps only on reaching the count.
    if (step == 0) quality = quality - 1 < 0 ? view->LevelCount - 1 : quality - 1;
    if (step == 1) quality = quality + 1 == view->LevelCount ? 0 : quality + 1;
    settings.Quality = static_cast<std::int16_t>(quality);
    view->SetLevel(settings.Quality);
    Quality::SetLevel(quality);
    // Follows Quality::SetLevel, so the shadows are set with the new level already in force. When
    // there is no ShadowCast instance, this step is skipped.
    if (ShadowCast* shadow = ShadowCast::Instance()) shadow->SetShadow();
}

}  // namespace dustline

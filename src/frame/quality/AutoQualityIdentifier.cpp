/*
 * Measures the frame rate at rising quality levels and settles on one for the device. A load of
 * the level scene without a stored result makes the view raise an event; the mediator answers by
 * opening a notice, setting level 0 and starting the sampling. The view then reports a window at a
 * time and moves up a level, while the mediator keeps the averages. After the third window the
 * mediator stops the view, stores and applies its choice, and closes the notice.
 */
#include "frame/quality/AutoQualityIdentifier.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/localisation/Localisation.h"
#include "engine/render/Quality.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "frame/events/GameEvent.h"
#include "frame/events/PanelEvents.h"
#include "frame/types/GameTypes.h"

namespace dustline {
namespace {

const Registered<AutoQualityIdentifierView> kAutoQualityIdentifierView;

}  // namespace

// Without settings in the record, only the engine's level changes.
void ApplyQuality(IPlayerModel& playerModel, std::int16_t level) {
    if (playerModel.Settings()) playerModel.Settings()->Quality = level;
    Quality::SetLevel(level);
}

void AutoQualityIdentifierView::Reset() {
    isSampling_ = false;
    qualityLevel_ = 0;
    approxTimer_ = sampleSum_ = sampleCount_ = 0;
}

void AutoQualityIdentifierView::OnFirstFrame() {
    Scenes::Loaded().Connect(*this, [this](const Scene& scene, LoadMode) {
        if (scene.Name() == kLevelScene && !Preferences::HasKey(kPreferenceKey))
            dispatcher.Dispatch(AutoQualityIdentifierEvents::IdentifiyQualityLevel);
    });
}

void AutoQualityIdentifierView::OnUpdate() {
    if (!isSampling_) return;
    if (approxTimer_ > kWindowSeconds) {
        // The sums must be sent before they are cleared for the next window.
        dispatcher.Dispatch(AutoQualityIdentifierEvents::QualityLevelChanged,
                            QualityData{qualityLevel_, sampleSum_, sampleCount_});
        approxTimer_ = sampleSum_ = sampleCount_ = 0;
        ++qualityLevel_;
        // After the last level there is nothing higher to try, so the level chosen by the mediator
        // is left in place.
        if (qualityLevel_ < Quality::kLevels && playerModel_) ApplyQuality(*playerModel_, qualityLevel_);
    }
    const float frame = Time::RealDelta();
    // A frame without elapsed time has no rate and would divide by zero.
    if (frame <= 0) return;
    sampleSum_ += 1 / frame;
    sampleCount_ += 1;
    approxTimer_ += frame;
}

std::int16_t AutoQualityIdentifierMediator::Choose(float averageOnMedium, float averageOnHigh) {
    // The highest level is tried first: averages of 45 on medium and 18 on high give 1, and
    // exactly 20 on both gives 0.
    if (averageOnHigh > kMinimumRate) return 2;
    if (averageOnMedium > kMinimumRate) return 1;
    return 0;
}

void AutoQualityIdentifierMediator::OnRegister() {
    Listen(view->dispatcher, AutoQualityIdentifierEvents::IdentifiyQualityLevel,
           &AutoQualityIdentifierMediator::OnIdentify);
    Listen(view->dispatcher, AutoQualityIdentifierEvents::QualityLevelChanged,
           &AutoQualityIdentifierMediator::OnLevelChanged);
    Listen(GameEvent::StartLevel, &AutoQualityIdentifierMediator::OnStartLevel);
}

void AutoQualityIdentifierMediator::OnIdentify() {
    screenModel->SetPanelName(PanelName::IdentifyQuality);
    screenModel->SetIcon("infoIcon");
    screenModel->SetTitle(Localisation::Text("IdentifyQualityTitle"));
    screenModel->SetDescription(Localisation::Text("IdentifyQualityDescription"));
    screenModel->SetButtonLabel(Localisation::Text("ConfirmButton"));
    screenModel->ClearCallbacks();
    Dispatch(ScreenEvent::OpenPanel, GameElement::AlertPanel);
    ApplyQuality(*playerModel, 0);
    Dispatch(QualitySelectorEvent::Update, std::int16_t{0});
    // Reset puts the view's level back to 0, matching the level applied just above, so the first
    // window is credited correctly.
    view->Reset();
    view->StartSampling();
}

void AutoQualityIdentifierMediator::OnLevelChanged(const QualityData& data) {
    // The mean of the frames' rates, not frames over time: frames of 0.01 s and 0.1 s add 100 and
    // 10 and average 55.
    const float average = data.SampleCount > 0 ? data.SampleSum / data.SampleCount : 0;
    switch (data.QualityLevel) {
        case 0:
            // Takes no part in the choice, as level 0 is the fallback at any rate.
            averageOnLow_ = average;
            Log::Info("AverageFPSOnLow = {}", average);
            break;
        case 1:
            averageOnMedium_ = average;
            Log::Info("AverageFPSOnMedium = {}", average);
            break;
        default:
            averageOnHigh_ = average;
            Log::Info("AverageFPSOnHigh = {}", average);
            view->StopSampling();
            identified_ = true;
            break;
    }
    if (!identified_) return;
    const std::int16_t chosen = Choose(averageOnMedium_, averageOnHigh_);
    // Stored only at the end, so a measurement cut short starts again on a later level load.
    Preferences::SetInt(AutoQualityIdentifierView::kPreferenceKey, chosen);
    ApplyQuality(*playerModel, chosen);
    // Shadows follow the quality level by themselves: the renderer re-reads its settings when the level changes.
    Dispatch(QualitySelectorEvent::Update, chosen);
    Dispatch(AlertPanelEvent::Close);
}

}  // namespace dustline

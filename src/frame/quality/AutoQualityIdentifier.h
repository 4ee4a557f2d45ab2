#pragma once

#include <cstdint>

#include "frame/player/IPlayerModel.h"
#include "frame/screen/IScreenModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

namespace dustline {

/// One measurement window: the sum of the frames' rates and how many frames there were.
struct QualityData {
    std::int16_t QualityLevel = 0;
    float SampleSum = 0;
    float SampleCount = 0;
};

/// The probe view's own events: the measurement should begin; one window has been measured (with `QualityData`).
enum class AutoQualityIdentifierEvents { IdentifiyQualityLevel, QualityLevelChanged };

/// Lives in the main scene. On the first level load of a device it measures the frame rate for a little over a
/// second at each quality level, 0 to 2, reporting each window with `QualityLevelChanged`.
class AutoQualityIdentifierView : public View {
public:
    /// Present once the measurement has finished on this device: the level chosen.
    static constexpr const char* kPreferenceKey = "QualityIdentifier";
    static constexpr const char* kLevelScene = "NewLevel";
    static constexpr float kWindowSeconds = 1;

    void Reset();
    void StartSampling() { isSampling_ = true; }
    void StopSampling() { isSampling_ = false; }
    bool IsSampling() const { return isSampling_; }

private:
    Inject<IPlayerModel> playerModel_{this};

    void OnFirstFrame() override;
    void OnUpdate() override;

    bool isSampling_ = false;
    float sampleSum_ = 0;
    float sampleCount_ = 0;
    std::int16_t qualityLevel_ = 0;
    float approxTimer_ = 0;  // s in the current window
};

/// Shows the notice while the probe measures, and keeps the highest level that ran faster than 20 frames a second.
class AutoQualityIdentifierMediator : public Mediator<AutoQualityIdentifierView> {
public:
    static constexpr float kMinimumRate = 20;  // frames a second; exactly this does not pass

    /// The level chosen from the averages measured at levels 1 and 2.
    static std::int16_t Choose(float averageOnMedium, float averageOnHigh);

private:
    Inject<IPlayerModel> playerModel{this};
    Inject<IScreenModel> screenModel{this};

    void OnRegister() override;
    void OnIdentify();
    void OnLevelChanged(const QualityData& data);
    void OnStartLevel() {}

    float averageOnLow_ = 0;
    float averageOnMedium_ = 0;
    float averageOnHigh_ = 0;
    bool identified_ = false;
};

/// Sets the engine's quality level and the player's setting.
void ApplyQuality(IPlayerModel& playerModel, std::int16_t level);

}  // namespace dustline

#pragma once

#include <string>

#include "engine/ui/Label.h"
#include "frame/level/ILevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "frame/screen/IScreenModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

namespace dustline {

/// Raised by the level screen for its mediator.
enum class LevelScreenEvent { Garage, Play };

/// The screen over the level map: the selected level's number, its three-star time, the player's own time once it
/// is played, the coins it offers, and the ways back to the garage (also Escape) and into the level.
class LevelScreenView : public View {
public:
    Ref<Label> levelLabel;
    Ref<Label> bestTimeLabel;
    /// Its parent is the your-time group, shown only for a played level.
    Ref<Label> yourTimeLabel;
    Ref<Label> coinCountLabel;
    Ref<Label> bonusCountLabel;
    Ref<Label> successCountLabel;

    void Describe(Members& members) override;

    void SetBestTime(float seconds);
    void SetYourTime(float seconds);
    void SetLevel(int level);
    void ShowYourTime(bool shown);

    /// "mm:ss.fff" of the seconds rounded to the millisecond; the hours are left out.
    static std::string FormatTime(float seconds);

private:
    void OnUpdate() override;
    void OnGarageClick() { dispatcher.Dispatch(LevelScreenEvent::Garage); }
    void OnNextClick() { dispatcher.Dispatch(LevelScreenEvent::Play); }
};

class LevelScreenMediator : public Mediator<LevelScreenView> {
    Inject<IPlayerModel> playerModel{this};
    Inject<ILevelModel> levelModel{this};
    Inject<IScreenModel> screenModel{this};

    void OnRegister() override;
    void Refresh();
    void OnGarage();
    void OnPlay();
};

}  // namespace dustline

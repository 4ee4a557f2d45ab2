/*
 * Shows the figures of the current level over the map and leads into the level or back to the
 * garage. The mediator refills all the labels from the models once at registration and again on
 * each LevelChange, which a map marker sends after storing the new level index. Clicks and Escape
 * travel the other way, as events from the view to the mediator.
 */
#include "screens/map/LevelScreen.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/localisation/Localisation.h"
#include "engine/scene/Members.h"
#include "frame/events/GameEvent.h"
#include "frame/level/LevelVo.h"
#include "frame/player/LevelResultVo.h"
#include "frame/player/SettingsVo.h"

namespace dustline {
namespace {

const Registered<LevelScreenView> kLevelScreenView;

// Lets a screen leave out any of its labels.
void Write(const Ref<Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace

void LevelScreenView::Describe(Members& members) {
    members.Field("LevelLabel", levelLabel);
    members.Field("BestTimeLabel", bestTimeLabel);
    members.Field("YourTimeLabel", yourTimeLabel);
    members.Field("CoinCountLabel", coinCountLabel);
    members.Field("BonusCountLabel", bonusCountLabel);
    members.Field("SuccessCountLabel", successCountLabel);
    members.Handler("OnGarageClick", &LevelScreenView::OnGarageClick);
    members.Handler("OnNextClick", &LevelScreenView::OnNextClick);
}

// Rounding comes before the split, so a carry reaches the minutes: 59.9996 s becomes 60000 ms and
// reads "01:00.000". 3661 s reads "01:01.000", its hour dropped. The sign is taken from the
// rounded value, so -0.0004 s shows no minus.
std::string LevelScreenView::FormatTime(float seconds) {
    const long long ms = std::llround(static_cast<double>(seconds) * 1000.0);
    const long long magnitude = ms < 0 ? -ms : ms;
    return fmt::format("{}{:02}:{:02}.{:03}", ms < 0 ? "-" : "", magnitude / 60000 % 60, magnitude / 1000 % 60,
                       magnitude % 1000);
}

void LevelScreenView::SetBestTime(float seconds) { Write(bestTimeLabel, FormatTime(seconds)); }
void LevelScreenView::SetYourTime(float seconds) { Write(yourTimeLabel, FormatTime(seconds)); }

void LevelScreenView::SetLevel(int level) {
    Write(levelLabel, fmt::format("{} {}", Localisation::Text("Level"), level));
}

void LevelScreenView::ShowYourTime(bool shown) {
    // Switches the label's parent, so whatever else stands in the group goes with the time.
    if (yourTimeLabel && yourTimeLabel->Owner().Parent()) yourTimeLabel->Owner().Parent()->SetActive(shown);
}

void LevelScreenView::OnUpdate() {
    if (Input::KeyPressed(Key::Escape)) dispatcher.Dispatch(LevelScreenEvent::Garage);
}

void LevelScreenMediator::OnRegister() {
    Listen(view->dispatcher, LevelScreenEvent::Garage, &LevelScreenMediator::OnGarage);
    Listen(view->dispatcher, LevelScreenEvent::Play, &LevelScreenMediator::OnPlay);
    // Refresh reads everything from the models and takes nothing from the event, so the call below
    // can use it for the first fill.
    Listen(GameEvent::LevelChange, &LevelScreenMediator::Refresh);
    Refresh();
}

void LevelScreenMediator::Refresh() {
    const int index = levelModel->CurrentLevelIndex();
    const std::shared_ptr<LevelVo>& level = levelModel->CurrentLevel();
    // Without a current level, the best time and the three coin counts show zero.
    view->SetBestTime(level ? level->BestTime : 0);
    const LevelResults& results = playerModel->Results();
    // Levels count from 1, so level 3 is found at results[2]. The two range checks must stay ahead
    // of the lookup: index 0 passes the size check and is stopped by the second. An empty entry
    // counts as not played.
    const bool played = static_cast<int>(results.size()) >= index && index >= 1 && results[index - 1];
    view->ShowYourTime(played);
    if (played) view->SetYourTime(results[index - 1]->ElapsedTime);
    view->SetLevel(index);
    Write(view->bonusCountLabel, std::to_string(level ? level->PerfectBonusCoinCount : 0));
    Write(view->coinCountLabel, std::to_string(level ? level->CollectableCoinCount : 0));
    Write(view->successCountLabel, std::to_string(level ? level->SuccessCoinCount : 0));
}

void LevelScreenMediator::OnGarage() {
    Dispatch(GameEvent::LoadGarage);
    Destroy(Ref<SceneObject>(&view->Owner()));
}

void LevelScreenMediator::OnPlay() {
    // The same choice as a second tap on a map marker: with no control type picked yet, the player
    // is sent to pick one first.
    if (playerModel->Settings()->ControlTypeSelected) {
        Dispatch(GameEvent::LoadLevel);
        return;
    }
    screenModel->SetFirstLevel(true);
    Dispatch(ScreenEvent::ChangeScreen, GameElement::SelectControlScreen);
}

}  // namespace dustline

/*
 * Runs the markers of the level map, each a view with its own mediator. The view takes its level
 * number from its object's name, draws its state and turns a press and release into a tap. The
 * mediator decides from the player's results and the last level whether the marker is hidden,
 * locked or open, and what a tap does. The markers share one static reference to the selected one,
 * so that choosing a marker can deselect the one before.
 */
#include "screens/map/LevelButton.h"

#include <charconv>

#include "engine/scene/Members.h"
#include "engine/ui/Ui.h"
#include "frame/events/GameEvent.h"
#include "frame/player/SettingsVo.h"

namespace dustline {
namespace {

const Registered<LevelButtonView> kLevelButtonView;

}  // namespace

void LevelButtonView::Describe(Members& members) {
    members.Field("Renderer", picture);
    members.Field("LockSprite", lockSprite);
    members.Field("NormalSprite", normalSprite);
    members.Field("PlayedSprite", playedSprite);
    members.Field("Glow", glow);
    members.Field("StarContainer", starContainer);
    members.Field("NameLabel", nameLabel);
    members.Field("Sparkles", sparkles);
}

// "Level_12(Clone)" and "Level_12_b" both give 12, since the number ends at the next "_" or at the
// end of the name. The whole stretch has to be digits, so "Level_12b" gives 0, as do "Level_" and
// a number too large for an int. A minus sign is accepted; the mediator hides markers below 1.
int LevelButtonView::IndexFromName(std::string name) {
    static constexpr std::string_view kClone = "(Clone)";
    for (std::size_t at; (at = name.find(kClone)) != std::string::npos;) name.erase(at, kClone.size());
    const std::size_t first = name.find('_');
    if (first == std::string::npos) return 0;
    const std::size_t end = std::min(name.find('_', first + 1), name.size());
    int index = 0;
    const auto [stop, error] = std::from_chars(name.data() + first + 1, name.data() + end, index);
    return error == std::errc() && stop == name.data() + end ? index : 0;
}

void LevelButtonView::Init() {
    index_ = IndexFromName(Owner().Name());
    if (nameLabel) nameLabel->SetText(std::to_string(index_));
    animation_ = picture ? picture->Owner().Get<Animation>() : nullptr;
    SetSelected(false);
    if (starContainer) {
        for (const Transform* star : starContainer->Children()) star->Owner().SetActive(false);
    }
}

void LevelButtonView::ShowPicture(const std::shared_ptr<Texture>& sprite) {
    if (picture) picture->sprite = sprite;
}

// Unlocking shows the played picture and either call puts out the glow, so a marker that is to be
// selected must be unlocked first and selected afterwards.
void LevelButtonView::SetLocked(bool locked) {
    ShowPicture(locked ? lockSprite : playedSprite);
    if (starContainer) starContainer->Owner().SetActive(!locked);
    if (nameLabel) nameLabel->Owner().SetActive(!locked);
    if (glow) glow->SetActive(false);
}

// The lock has no field of its own: it is read back from the picture shown, so replacing the
// picture also changes the answer. A marker without a picture counts as open.
bool LevelButtonView::IsLocked() const { return picture && picture->sprite == lockSprite; }

void LevelButtonView::SetSelected(bool selected) {
    selected_ = selected;
    if (glow) glow->SetActive(selected);
    ShowPicture(selected && isLast_ ? normalSprite : playedSprite);
    if (!selected && animation_) animation_->SetWrapMode(WrapMode::Once);
}

// Turns stars on but none off, and so relies on Init having hidden them. With a count of 2, the
// stars numbered 1 and 2 light up and 3 stays dark.
void LevelButtonView::SetStarCount(int count) {
    if (!starContainer) return;
    int number = 1;
    for (const Transform* star : starContainer->Children()) {
        if (count >= number++) star->Owner().SetActive(true);
    }
}

void LevelButtonView::ShowLastLevel() {
    if (glow) glow->SetActive(false);
    ShowPicture(normalSprite);
}

void LevelButtonView::PlaySparkles() {
    if (!sparkles) return;
    sparkles->GetTransform().SetPosition(GetTransform().Position() + kUp);
    sparkles->Play();
}

void LevelButtonView::OnPointerDown(PointerEvent& event) { pressPosition_ = event.position; }

void LevelButtonView::OnPointerUp(PointerEvent& event) {
    if (!Ui::RaycastAll(event.position).empty()) return;  // the level screen lies over the map
    const Vec2 moved = event.position - pressPosition_;
    // Compares squares to spare the root; the limit is about 31.6 px. A move of (30, 10) gives
    // exactly 1000 and is still a tap, while (30, 11) gives 1021 and is a drag.
    if (moved.x * moved.x + moved.y * moved.y > kMaxTapDistanceSquared) return;  // the map was dragged
    if (IsLocked()) {
        if (animation_) {
            animation_->SetWrapMode(WrapMode::Once);
            animation_->Play(kBounceClip);
        }
        dispatcher.Dispatch(LevelButtonEvent::PlayAudio, AudioClipType::InvalidClick);
        return;
    }
    dispatcher.Dispatch(LevelButtonEvent::PlayAudio, AudioClipType::Click);
    dispatcher.Dispatch(LevelButtonEvent::Click, index_);
}

Ref<LevelButtonView>& LevelButtonMediator::Selected() {
    static Ref<LevelButtonView> selected;
    return selected;
}

void LevelButtonMediator::OnRegister() {
    Listen(view->dispatcher, LevelButtonEvent::Click, &LevelButtonMediator::OnClick);
    Listen(view->dispatcher, LevelButtonEvent::PlayAudio, &LevelButtonMediator::OnPlayAudio);
    Listen(GameEvent::LevelUnlocked, &LevelButtonMediator::OnLevelUnlocked);
    // The view goes first: the mediator's Init needs the number it reads, and lights stars that it
    // has just hidden.
    view->Init();
    Init();
}

void LevelButtonMediator::OnRemove() {
    // Cleared just when this marker holds the selection, so that removing another one leaves it
    // alone.
    if (Selected() == view) Selected() = nullptr;
}

void LevelButtonMediator::Init() {
    const int n = view->Index();
    const int last = playerModel->LastLevelIndex();
    const int played = static_cast<int>(playerModel->Results().size());
    // Hides markers without a level, including those whose name gave 0.
    if (n < 1 || static_cast<int>(levelModel->GetLevelList().size()) < n) {
        view->Owner().SetActive(false);
        return;
    }
    view->Owner().SetActive(true);
    if (n == last && levelModel->UnlockLevel()) {
        view->SetLocked(true);  // until the route line has reached it
        return;
    }
    // With last level 5 and 4 results, marker 3 is open with its stars, 5 is open without stars,
    // and 6 is locked.
    if (n != last && played < n) {
        view->SetSelected(false);
        view->SetLocked(true);
        return;
    }
    view->SetLocked(false);
    if (levelModel->CurrentLevelIndex() == n) MarkCurrent();
    // Levels count from 1 and results from 0.
    if (played >= n) view->SetStarCount(playerModel->Results()[n - 1]->StarCount);
}

void LevelButtonMediator::MarkCurrent() {
    view->SetIsLast(true);
    TakeSelection();
}

// Deselecting gives the old marker the played picture, so the last level's marker has its own
// picture put back by ShowLastLevel. The shared reference is overwritten at the end because the
// old marker is needed until then.
void LevelButtonMediator::TakeSelection() {
    view->SetSelected(true);
    Ref<LevelButtonView>& selected = Selected();
    if (selected && selected != view) {
        selected->SetSelected(false);
        if (selected->Index() == playerModel->LastLevelIndex()) selected->ShowLastLevel();
    }
    selected = view;
}

void LevelButtonMediator::OnClick(int level) {
    if (levelModel->UnlockLevel()) return;  // the route line is still on its way here
    // Set before LevelChange goes out, because the level screen reads this index when it
    // refreshes.
    levelModel->SetCurrentLevelIndex(level);
    // The first tap selects a marker and the next one enters the level, by way of the control
    // choice if none has been made yet.
    if (view->IsSelected()) {
        if (playerModel->Settings()->ControlTypeSelected) {
            Dispatch(GameEvent::LoadLevel);
        } else {
            screenModel->SetFirstLevel(true);
            Dispatch(ScreenEvent::ChangeScreen, GameElement::SelectControlScreen);
        }
        return;
    }
    view->SetSelected(true);
    Dispatch(GameEvent::LevelChange);
    TakeSelection();
}

void LevelButtonMediator::OnPlayAudio(AudioClipType clip) { Dispatch(GameEvent::PlayAudio, clip); }

void LevelButtonMediator::OnLevelUnlocked() {
    // Every marker's mediator listens for this event, and the one at the last level acts on it.
    if (view->Index() != playerModel->LastLevelIndex()) return;
    view->PlaySparkles();
    view->SetIsLast(true);
    view->SetLocked(false);
    // Comes after SetIsLast and SetLocked: selecting picks its picture by the first and lights the
    // glow that the second has put out.
    TakeSelection();
    // Until this flag is cleared, OnClick ignores taps on all markers.
    levelModel->SetUnlockLevel(false);
}

}  // namespace dustline

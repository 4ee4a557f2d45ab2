/*
 * Runs the tabbed profile screen, its profile page and the list pages for achievements and
 * leaderboards. Tab changes stay inside the screen's view, while closing and the account buttons
 * go to mediators as events; the mediators call the services and push values back into the views.
 * Both list mediators listen for DataReady, call Load, stop listening at the first answer and add
 * a row per entry, then clear the rows when removed. Template parts are checked before use, as a
 * template may leave them out.
 */
#include "screens/profile/ProfileScreen.h"

#include <fmt/core.h>

#include "engine/assets/Assets.h"
#include "engine/core/TextFormat.h"
#include "engine/input/Input.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "frame/events/GameEvent.h"
#include "screens/messages/MessagesScreen.h"
#include "screens/widgets/DestroyChildren.h"
#include "screens/widgets/Translate.h"

namespace dustline {
namespace {

const Registered<ProfileScreenView> kProfileScreenView;
const Registered<ProfileTabView> kProfileTabView;
const Registered<AchievementsTabView> kAchievementsTabView;
const Registered<LeaderboardTabView> kLeaderboardTabView;
const Registered<AchievementsListItem> kAchievementsListItem;
const Registered<LeaderboardListItem> kLeaderboardListItem;

constexpr const char* kSpritePrefix = "GUI/Sprites/";

// A label whose object has a Translate component gets the key through it; a plain label shows the
// key itself as its text.
void SetKey(const Ref<Label>& label, const char* key) {
    if (!label) return;
    if (Ref<Translate> translate = label->Owner().Get<Translate>())
        translate->SetKey(key);
    else
        label->SetText(key);
}

void SetNumber(const Ref<Label>& label, int value) {
    if (label) label->SetText(fmt::format("{}", value));
}

// The name is lower-cased before the suffix is added, so "Coin" loads "GUI/Sprites/coinIcon". If
// no such texture loads, the image keeps the picture it already has.
void ShowIcon(const Ref<Image>& image, const std::string& name) {
    if (!image) return;
    if (std::shared_ptr<Texture> sprite = Assets::TryLoad<Texture>(kSpritePrefix + ToLower(name) + "Icon"))
        image->sprite = sprite;
}

}  // namespace

void ProfileScreenView::Describe(Members& members) {
    members.Field("SelectedTab", SelectedTab);
    members.Field("Content", Content);
    members.Field("Buttons", Buttons);
    members.Field("ActiveColor", ActiveColor);
    members.Field("PassiveColor", PassiveColor);
    members.Handler("OnChangeScreenClick", &ProfileScreenView::OnChangeScreenClick);
    members.Handler("OnCloseClick", &ProfileScreenView::OnCloseClick);
}

// Pages and buttons are bounded separately, so a page without a button, or a button without a
// page, is still updated. The index counts from 0 and must not be negative, since only the upper
// end is checked.
void ProfileScreenView::ToggleTab(int index, bool shown) {
    if (Content && index < Content->ChildCount()) Content->Child(index).Owner().SetActive(shown);
    if (!Buttons || index >= Buttons->ChildCount()) return;
    SceneObject& button = Buttons->Child(index).Owner();
    if (Ref<Button> control = button.Get<Button>()) control->interactable = !shown;
    if (Ref<Image> image = button.Get<Image>()) image->color = shown ? ActiveColor : PassiveColor;
}

void ProfileScreenView::OnFirstFrame() {
    const int pages = Content ? Content->ChildCount() : 0;
    // Whatever pages the template leaves active, all are hidden first so that exactly one ends up
    // shown.
    for (int index = 0; index < pages; ++index) ToggleTab(index, false);
    ToggleTab(static_cast<int>(SelectedTab), true);
}

// The old page is hidden before SelectedTab changes, since that field is the only record of which
// page is open. Going from tab 0 to tab 2 calls ToggleTab(0, false) and then ToggleTab(2, true).
// Picking the open tab again ends in the state it started from.
void ProfileScreenView::OnChangeScreenClick(int tab) {
    ToggleTab(static_cast<int>(SelectedTab), false);
    SelectedTab = static_cast<ProfileTabType>(tab);
    ToggleTab(tab, true);
}

void ProfileScreenView::OnUpdate() {
    if (Input::KeyPressed(Key::Escape)) OnCloseClick();
}

void ProfileScreenMediator::OnRegister() {
    Listen(view->dispatcher, ProfileScreenEvent::Close, &ProfileScreenMediator::OnClose);
}

void ProfileScreenMediator::OnClose() {
    Dispatch(ScreenEvent::ChangeScreen, GameElement::Back);
    Dispatch(GameEvent::PlayAudio, AudioClipType::Click);
    // Done last, so that both events are sent while the view is still there.
    Destroy(Ref<SceneObject>(&view->Owner()));
}

void ProfileTabView::Describe(Members& members) {
    members.Field("LevelLabel0", LevelLabel0);
    members.Field("LevelLabel1", LevelLabel1);
    members.Field("UsernameLabel", UsernameLabel);
    members.Field("GameServiceButtonLabel", GameServiceButtonLabel);
    members.Field("FacebookButtonLabel", FacebookButtonLabel);
    members.Field("AveragePointLabel", AveragePointLabel);
    members.Field("TotalGainedCoin", TotalGainedCoin);
    members.Field("TotalGainedDiamond", TotalGainedDiamond);
    members.Field("GameServiceIcon", GameServiceIcon);
    members.Field("GameCenterSprite", GameCenterSprite);
    members.Field("GooglePlaySprite", GooglePlaySprite);
    members.Handler("OnFacebookClick", &ProfileTabView::OnFacebookClick);
    members.Handler("OnGameServiceClick", &ProfileTabView::OnGameServiceClick);
}

void ProfileTabView::OnFirstFrame() {
    if (GameServiceIcon && GooglePlaySprite) {
        // The sprite is set first so that NativeSize measures the new picture.
        GameServiceIcon->sprite = GooglePlaySprite;
        GameServiceIcon->Layout().SetSize(GameServiceIcon->NativeSize());
    }
}

void ProfileTabMediator::OnRegister() {
    Listen(view->dispatcher, ProfileTabEvent::FacebookConnect, &ProfileTabMediator::OnSocial);
    Listen(view->dispatcher, ProfileTabEvent::GameServiceConnect, &ProfileTabMediator::OnGameService);
    Listen(BackEndEvent::DataReady, &ProfileTabMediator::RefreshData);
    Listen(SocialEvent::StatusChanged, &ProfileTabMediator::RefreshSocial);
    // Both are also called directly, so the page has its values before any event arrives.
    RefreshData();
    RefreshSocial();
}

void ProfileTabMediator::RefreshData() {
    SetNumber(view->LevelLabel0, playerModel->Level());
    SetNumber(view->LevelLabel1, playerModel->Level());
    // The key names what a click will do, not the present state: a connected player is offered
    // "Disconnect".
    SetKey(view->GameServiceButtonLabel, backEndService->Connected() ? "Disconnect" : "Connect");
    if (view->UsernameLabel) view->UsernameLabel->SetText(backEndService->Username());
    SetNumber(view->AveragePointLabel, playerModel->AveragePoint());
    SetNumber(view->TotalGainedCoin, playerModel->TotalGainedCoin());
    SetNumber(view->TotalGainedDiamond, playerModel->TotalGainedDiamond());
}

void ProfileTabMediator::RefreshSocial() {
    SetKey(view->FacebookButtonLabel, socialService->Connected() ? "Disconnect" : "Connect");
}

// Leaves the button's label alone; that changes when DataReady next calls RefreshData.
void ProfileTabMediator::OnGameService() {
    if (backEndService->Connected())
        backEndService->Logout();
    else
        backEndService->Login();
}

// Works like OnGameService, but here StatusChanged brings the label up to date through
// RefreshSocial.
void ProfileTabMediator::OnSocial() {
    if (socialService->Connected())
        socialService->Logout();
    else
        socialService->Login();
}

void ListTabView::Describe(Members& members) {
    members.Field("Content", Content);
    members.Field("ItemColorOdd", ItemColorOdd);
    members.Field("ItemColorEven", ItemColorEven);
    members.Field("ListItemTemplate", ListItemTemplate);
}

// Counts the children of Content, so right after AddRow it is also the new row's number, from 1.
int ListTabView::RowCount() const { return Content ? Content->GetTransform().ChildCount() : 0; }

Ref<SceneObject> ListTabView::AddRow() {
    if (!Content || !ListItemTemplate) return nullptr;
    SceneObject& row = Instantiate(*ListItemTemplate, Ref<Transform>(&Content->GetTransform()));
    // A copy of an inactive template could be inactive too, and would then not be seen.
    row.SetActive(true);
    // Counted with the new row already in place: the first row is 1 and takes ItemColorOdd, the
    // second is 2 and takes ItemColorEven.
    const int count = RowCount();
    StackRow(*Content, row, count, 0);
    if (Ref<Image> background = row.Get<Image>()) background->color = count % 2 == 1 ? ItemColorOdd : ItemColorEven;
    return &row;
}

void ListTabView::RemoveRows() {
    // The rows have to be gone at once, because numbering, stacking and colours all go by the
    // child count; leftovers would shift the next filling.
    if (Content) DestroyChildrenNow(Content->GetTransform());
}

void LeaderboardTabView::Describe(Members& members) {
    // Without this call the content, colours and row template shared with the base would not be
    // described for this view.
    ListTabView::Describe(members);
    members.Field("Type", Type);
}

void AchievementsListItem::Describe(Members& members) {
    members.Field("StarContainer", StarContainer);
    members.Field("DescriptionLabel", DescriptionLabel);
    members.Field("StepSlider", StepSlider);
    members.Field("StepSliderLabel", StepSliderLabel);
    members.Field("RewardAmountLabel", RewardAmountLabel);
    members.Field("RewardIcon", RewardIcon);
}

void AchievementsListItem::Show(const AcvievementVo& achievement) {
    if (StarContainer) {
        // Stars count from 1 and children from 0: at Level 2 with three children, children 0 and 1
        // are shown and child 2 is hidden.
        for (int star = 1; star <= StarContainer->ChildCount(); ++star)
            StarContainer->Child(star - 1).Owner().SetActive(achievement.Level >= star);
    }
    if (DescriptionLabel) DescriptionLabel->SetText(achievement.Description);
    // The total comes first, as the game has always shown it.
    if (StepSliderLabel)
        StepSliderLabel->SetText(fmt::format("{}/{}", achievement.TotalSteps, achievement.CurrentSteps));
    if (StepSlider) {
        // The maximum goes first, so that the value is placed within this achievement's range and
        // not the template's.
        StepSlider->maxValue = static_cast<float>(achievement.TotalSteps);
        StepSlider->SetValueQuietly(static_cast<float>(achievement.CurrentSteps));
    }
    SetNumber(RewardAmountLabel, achievement.Reward.amount);
    ShowIcon(RewardIcon, achievement.Reward.type);
}

void LeaderboardListItem::Describe(Members& members) {
    members.Field("IndexLabel", IndexLabel);
    members.Field("UsernameLabel", UsernameLabel);
    members.Field("PointLabel", PointLabel);
    members.Field("FlagIcon", FlagIcon);
}

// The rank comes from the caller, as the entry itself is not asked for one. The country serves as
// an icon name, so "DE" looks for "GUI/Sprites/deIcon", and a country without a picture leaves the
// template's flag.
void LeaderboardListItem::Show(const LeaderboardVo& entry, int rank) {
    SetNumber(PointLabel, entry.Point);
    if (UsernameLabel) UsernameLabel->SetText(entry.Username);
    SetNumber(IndexLabel, rank);
    ShowIcon(FlagIcon, entry.Country);
}

void AchievementsTabMediator::OnRegister() {
    // Listening starts before Load, or an answer given during the call would be missed.
    Listen(AcvievementsEvent::DataReady, &AchievementsTabMediator::OnDataReady);
    achService->Load();
}

void AchievementsTabMediator::OnRemove() { view->RemoveRows(); }

void AchievementsTabMediator::OnDataReady() {
    // One answer fills the list; a later DataReady would add every achievement again below the
    // first set.
    StopListening(*dispatcher, AcvievementsEvent::DataReady, &AchievementsTabMediator::OnDataReady);
    for (const AcvievementVo& achievement : achService->List()) {
        if (Ref<SceneObject> row = view->AddRow()) {
            if (Ref<AchievementsListItem> item = row->Get<AchievementsListItem>()) item->Show(achievement);
        }
    }
}

void LeaderboardTabMediator::OnRegister() {
    Listen(LeaderBoardEvent::DataReady, &LeaderboardTabMediator::OnDataReady);
    // The view's Type picks the leaderboard, so one mediator class serves both pages.
    leaderService->Load(view->Type);
}

void LeaderboardTabMediator::OnRemove() { view->RemoveRows(); }

void LeaderboardTabMediator::OnDataReady() {
    // Further answers would stack a second copy under the first. OnRegister listens again the next
    // time the page is shown.
    StopListening(*dispatcher, LeaderBoardEvent::DataReady, &LeaderboardTabMediator::OnDataReady);
    for (const LeaderboardVo& entry : leaderService->List()) {
        if (Ref<SceneObject> row = view->AddRow()) {
            // RowCount already includes this row, so the first entry gets rank 1. Ranks follow the
            // order of List, which must therefore come sorted from the top, and they rely on
            // OnRemove having cleared the earlier rows.
            if (Ref<LeaderboardListItem> item = row->Get<LeaderboardListItem>()) item->Show(entry, view->RowCount());
        }
    }
}

}  // namespace dustline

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

void ShowIcon(const Ref<Image>& image, const std::string& name) {
    if (!image) return;
    if (std::shared_ptr<Texture> sprite = Assets::TryLoad<Texture>(kSpritePrefix + ToLower(name) + "Icon"))
        image->sprite = sprite;
}

}  // namespace

void ProfileScreenView::Describe(Members& members) {
    members.Field("selectedTab", selectedTab);
    members.Field("content", content);
    members.Field("buttons", buttons);
    members.Field("activeColor", activeColor);
    members.Field("passiveColor", passiveColor);
    members.Handler("OnChangeScreenClick", &ProfileScreenView::OnChangeScreenClick);
    members.Handler("OnCloseClick", &ProfileScreenView::OnCloseClick);
}

void ProfileScreenView::ToggleTab(int index, bool shown) {
    if (content && index < content->ChildCount()) content->Child(index).Owner().SetActive(shown);
    if (!buttons || index >= buttons->ChildCount()) return;
    SceneObject& button = buttons->Child(index).Owner();
    if (Ref<Button> control = button.Get<Button>()) control->interactable = !shown;
    if (Ref<Image> image = button.Get<Image>()) image->color = shown ? activeColor : passiveColor;
}

void ProfileScreenView::OnFirstFrame() {
    const int pages = content ? content->ChildCount() : 0;
    for (int index = 0; index < pages; ++index) ToggleTab(index, false);
    ToggleTab(static_cast<int>(selectedTab), true);
}

void ProfileScreenView::OnChangeScreenClick(int tab) {
    ToggleTab(static_cast<int>(selectedTab), false);
    selectedTab = static_cast<ProfileTabType>(tab);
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
    Destroy(Ref<SceneObject>(&view->Owner()));
}

void ProfileTabView::Describe(Members& members) {
    members.Field("levelLabel0", levelLabel0);
    members.Field("levelLabel1", levelLabel1);
    members.Field("usernameLabel", usernameLabel);
    members.Field("gameServiceButtonLabel", gameServiceButtonLabel);
    members.Field("facebookButtonLabel", facebookButtonLabel);
    members.Field("averagePointLabel", averagePointLabel);
    members.Field("totalGainedCoin", totalGainedCoin);
    members.Field("totalGainedDiamond", totalGainedDiamond);
    members.Field("gameServiceIcon", gameServiceIcon);
    members.Field("gameCenterSprite", gameCenterSprite);
    members.Field("googlePlaySprite", googlePlaySprite);
    members.Handler("OnFacebookClick", &ProfileTabView::OnFacebookClick);
    members.Handler("OnGameServiceClick", &ProfileTabView::OnGameServiceClick);
}

void ProfileTabView::OnFirstFrame() {
    if (gameServiceIcon && googlePlaySprite) {
        gameServiceIcon->sprite = googlePlaySprite;
        gameServiceIcon->Layout().SetSize(gameServiceIcon->NativeSize());
    }
}

void ProfileTabMediator::OnRegister() {
    Listen(view->dispatcher, ProfileTabEvent::FacebookConnect, &ProfileTabMediator::OnSocial);
    Listen(view->dispatcher, ProfileTabEvent::GameServiceConnect, &ProfileTabMediator::OnGameService);
    Listen(BackEndEvent::DataReady, &ProfileTabMediator::RefreshData);
    Listen(SocialEvent::StatusChanged, &ProfileTabMediator::RefreshSocial);
    RefreshData();
    RefreshSocial();
}

void ProfileTabMediator::RefreshData() {
    SetNumber(view->levelLabel0, playerModel->Level());
    SetNumber(view->levelLabel1, playerModel->Level());
    SetKey(view->gameServiceButtonLabel, backEndService->Connected() ? "Disconnect" : "Connect");
    if (view->usernameLabel) view->usernameLabel->SetText(backEndService->Username());
    SetNumber(view->averagePointLabel, playerModel->AveragePoint());
    SetNumber(view->totalGainedCoin, playerModel->TotalGainedCoin());
    SetNumber(view->totalGainedDiamond, playerModel->TotalGainedDiamond());
}

void ProfileTabMediator::RefreshSocial() {
    SetKey(view->facebookButtonLabel, socialService->Connected() ? "Disconnect" : "Connect");
}

void ProfileTabMediator::OnGameService() {
    if (backEndService->Connected())
        backEndService->Logout();
    else
        backEndService->Login();
}

void ProfileTabMediator::OnSocial() {
    if (socialService->Connected())
        socialService->Logout();
    else
        socialService->Login();
}

void ListTabView::Describe(Members& members) {
    members.Field("content", content);
    members.Field("itemColorOdd", itemColorOdd);
    members.Field("itemColorEven", itemColorEven);
    members.Field("listItemTemplate", listItemTemplate);
}

int ListTabView::RowCount() const { return content ? content->GetTransform().ChildCount() : 0; }

Ref<SceneObject> ListTabView::AddRow() {
    if (!content || !listItemTemplate) return nullptr;
    SceneObject& row = Instantiate(*listItemTemplate, Ref<Transform>(&content->GetTransform()));
    row.SetActive(true);
    const int count = RowCount();
    StackRow(*content, row, count, 0);
    if (Ref<Image> background = row.Get<Image>()) background->color = count % 2 == 1 ? itemColorOdd : itemColorEven;
    return &row;
}

void ListTabView::RemoveRows() {
    if (content) DestroyChildrenNow(content->GetTransform());
}

void LeaderboardTabView::Describe(Members& members) {
    ListTabView::Describe(members);
    members.Field("type", type);
}

void AchievementsListItem::Describe(Members& members) {
    members.Field("starContainer", starContainer);
    members.Field("descriptionLabel", descriptionLabel);
    members.Field("stepSlider", stepSlider);
    members.Field("stepSliderLabel", stepSliderLabel);
    members.Field("rewardAmountLabel", rewardAmountLabel);
    members.Field("rewardIcon", rewardIcon);
}

void AchievementsListItem::Show(const AcvievementVo& achievement) {
    if (starContainer) {
        for (int star = 1; star <= starContainer->ChildCount(); ++star)
            starContainer->Child(star - 1).Owner().SetActive(achievement.Level >= star);
    }
    if (descriptionLabel) descriptionLabel->SetText(achievement.Description);
    // The total comes first, as the game has always shown it.
    if (stepSliderLabel)
        stepSliderLabel->SetText(fmt::format("{}/{}", achievement.TotalSteps, achievement.CurrentSteps));
    if (stepSlider) {
        stepSlider->maxValue = static_cast<float>(achievement.TotalSteps);
        stepSlider->SetValueQuietly(static_cast<float>(achievement.CurrentSteps));
    }
    SetNumber(rewardAmountLabel, achievement.Reward.amount);
    ShowIcon(rewardIcon, achievement.Reward.type);
}

void LeaderboardListItem::Describe(Members& members) {
    members.Field("indexLabel", indexLabel);
    members.Field("usernameLabel", usernameLabel);
    members.Field("pointLabel", pointLabel);
    members.Field("flagIcon", flagIcon);
}

void LeaderboardListItem::Show(const LeaderboardVo& entry, int rank) {
    SetNumber(pointLabel, entry.Point);
    if (usernameLabel) usernameLabel->SetText(entry.Username);
    SetNumber(indexLabel, rank);
    ShowIcon(flagIcon, entry.Country);
}

void AchievementsTabMediator::OnRegister() {
    Listen(AcvievementsEvent::DataReady, &AchievementsTabMediator::OnDataReady);
    achService->Load();
}

void AchievementsTabMediator::OnRemove() { view->RemoveRows(); }

void AchievementsTabMediator::OnDataReady() {
    StopListening(*dispatcher, AcvievementsEvent::DataReady, &AchievementsTabMediator::OnDataReady);
    for (const AcvievementVo& achievement : achService->List()) {
        if (Ref<SceneObject> row = view->AddRow()) {
            if (Ref<AchievementsListItem> item = row->Get<AchievementsListItem>()) item->Show(achievement);
        }
    }
}

void LeaderboardTabMediator::OnRegister() {
    Listen(LeaderBoardEvent::DataReady, &LeaderboardTabMediator::OnDataReady);
    leaderService->Load(view->type);
}

void LeaderboardTabMediator::OnRemove() { view->RemoveRows(); }

void LeaderboardTabMediator::OnDataReady() {
    StopListening(*dispatcher, LeaderBoardEvent::DataReady, &LeaderboardTabMediator::OnDataReady);
    for (const LeaderboardVo& entry : leaderService->List()) {
        if (Ref<SceneObject> row = view->AddRow()) {
            if (Ref<LeaderboardListItem> item = row->Get<LeaderboardListItem>()) item->Show(entry, view->RowCount());
        }
    }
}

}  // namespace dustline

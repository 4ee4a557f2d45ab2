#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "frame/player/IPlayerModel.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"
#include "services/back_end/IBackEndService.h"
#include "services/social/SocialContracts.h"

namespace dustline {

enum class ProfileTabType { Profile, Achievements, CountryList, WorldList };
enum class ProfileScreenEvent { Close };
enum class ProfileTabEvent { FacebookConnect, GameServiceConnect };

/// The player's profile in tabbed pages: the profile itself, the achievements and two leaderboards. The page shown
/// has its button tinted and not pressable. Escape closes it like its close button.
class ProfileScreenView : public View {
public:
    ProfileTabType SelectedTab = ProfileTabType::Profile;
    Ref<Transform> Content;  // the pages, in `ProfileTabType` order
    Ref<Transform> Buttons;  // their buttons, in the same order
    Color ActiveColor = Color::Hex(0xf08a24);
    Color PassiveColor = Color::Hex(0x8a7a6a);

    void Describe(Members& members) override;
    void ToggleTab(int index, bool shown);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void OnChangeScreenClick(int tab);
    void OnCloseClick() { dispatcher.Dispatch(ProfileScreenEvent::Close); }
};

class ProfileScreenMediator : public Mediator<ProfileScreenView> {
    void OnRegister() override;
    void OnClose();
};

/// The profile page: level, name, statistics and the two account buttons.
class ProfileTabView : public View {
public:
    Ref<Label> LevelLabel0, LevelLabel1, UsernameLabel, GameServiceButtonLabel, FacebookButtonLabel;
    Ref<Label> AveragePointLabel, TotalGainedCoin, TotalGainedDiamond;
    Ref<Image> GameServiceIcon;
    std::shared_ptr<Texture> GameCenterSprite, GooglePlaySprite;

    void Describe(Members& members) override;

protected:
    void OnFirstFrame() override;

private:
    void OnFacebookClick(int) { dispatcher.Dispatch(ProfileTabEvent::FacebookConnect); }
    void OnGameServiceClick(int) { dispatcher.Dispatch(ProfileTabEvent::GameServiceConnect); }
};

class ProfileTabMediator : public Mediator<ProfileTabView> {
    Inject<IPlayerModel> playerModel{this};
    Inject<IBackEndService> backEndService{this};
    Inject<ISocialService> socialService{this};

    void OnRegister() override;
    void RefreshData();
    void RefreshSocial();
    void OnGameService();
    void OnSocial();
};

/// What the achievement and leaderboard pages share: rows copied from a template, stacked from the top in
/// alternating colours.
class ListTabView : public View {
public:
    Ref<RectLayout> Content;
    Color ItemColorOdd = Color::Hex(0xfff4e0);
    Color ItemColorEven = Color::Hex(0xf3e2c4);
    Ref<SceneObject> ListItemTemplate;

    void Describe(Members& members) override;
    /// A new row at the bottom; null without a template.
    Ref<SceneObject> AddRow();
    void RemoveRows();
    int RowCount() const;
};

class AchievementsTabView : public ListTabView {};

class LeaderboardTabView : public ListTabView {
public:
    LeaderboardType Type = LeaderboardType::World;
    void Describe(Members& members) override;
};

class AchievementsListItem : public Component {
public:
    Ref<Transform> StarContainer;
    Ref<Label> DescriptionLabel, StepSliderLabel, RewardAmountLabel;
    Ref<Slider> StepSlider;
    Ref<Image> RewardIcon;

    void Describe(Members& members) override;
    void Show(const AcvievementVo& achievement);
};

class LeaderboardListItem : public Component {
public:
    Ref<Label> IndexLabel, UsernameLabel, PointLabel;
    Ref<Image> FlagIcon;

    void Describe(Members& members) override;
    void Show(const LeaderboardVo& entry, int rank);
};

class AchievementsTabMediator : public Mediator<AchievementsTabView> {
    Inject<IAcvievementsService> achService{this};

    void OnRegister() override;
    void OnRemove() override;
    void OnDataReady();
};

/// Loads its list each time its page is shown, and empties it when the page is hidden.
class LeaderboardTabMediator : public Mediator<LeaderboardTabView> {
    Inject<ILeaderboardService> leaderService{this};

    bool RegistersWhileActive() const override { return true; }
    void OnRegister() override;
    void OnRemove() override;
    void OnDataReady();
};

}  // namespace dustline

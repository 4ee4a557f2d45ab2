// The profile screen and its tabs alone, on a sample player and the stand-in social services.

#include "frame/player/PlayerModel.h"
#include "scenarios/harness/ScreenTestScene.h"
#include "screens/profile/ProfileScreen.h"
#include "services/back_end/TestBackEndService.h"
#include "services/test_doubles/TestServices.h"

namespace dustline {

/// ObrinXX at level 150. The values have no setters in the interfaces, so the scene's own classes take them.
class InitProfileScreenTestCommand final : public ScreenScenario {
    Inject<IBackEndService> backEndService{this};

    GameElement Prepare() override {
        if (auto* backEnd = dynamic_cast<TestBackEndService*>(&*backEndService)) backEnd->username = "ObrinXX";
        if (auto* player = dynamic_cast<PlayerModel*>(&*playerModel)) {
            player->SetLevel(150);
            player->SetAveragePoint(160);
            player->SetTotalGainedCoin(4320);
            player->SetTotalGainedDiamond(56);
        }
        return GameElement::ProfileScreen;
    }
};

class ProfileScreenTestContext final : public ScreenTestContext {
public:
    using ScreenTestContext::ScreenTestContext;

protected:
    void MapScene() override {
        BindShared<ISocialService, TestSocialService>();
        BindShared<IAcvievementsService, TestAchievementsService>();
        BindShared<ILeaderboardService, TestLeaderboardService>();
        Mediate<ProfileScreenView, ProfileScreenMediator>();
        Mediate<ProfileTabView, ProfileTabMediator>();
        Mediate<AchievementsTabView, AchievementsTabMediator>();
        Mediate<LeaderboardTabView, LeaderboardTabMediator>();
        StartWith<InitProfileScreenTestCommand>();
    }
};

class ProfileScreenTestBootstrap final : public ScreenTestBootstrap<ProfileScreenTestContext> {};
const Registered<ProfileScreenTestBootstrap> kProfileScreenTestBootstrap;

}  // namespace dustline

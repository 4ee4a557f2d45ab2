/*
 * Gives canned social answers: each method changes its own state first and dispatches afterwards,
 * so a listener that reads `Connected` or `List` inside its handler sees the new value.
 */
#include "services/test_doubles/TestServices.h"

namespace dustline {

void TestSocialService::Login() {
    connected_ = true;
    dispatcher->Dispatch(SocialEvent::LoggedIn);
    dispatcher->Dispatch(SocialEvent::StatusChanged);
}

void TestSocialService::Logout() {
    connected_ = false;
    dispatcher->Dispatch(SocialEvent::Logout);
    dispatcher->Dispatch(SocialEvent::StatusChanged);
}

void TestAchievementsService::Load() {
    const std::vector<AcvievementVo> rows = {
        {"1", "50 Bölümü Tamamla", 1, 23, 50, {"Coin", 10}},
        {"2", "5 Araba Satın Al", 1, 23, 5, {"Diamond", 20}},
        {"3", "60 Başarılı Rampa Atlayışı Yap", 2, 35, 60, {"Coin", 15}},
    };
    // Emptied first, so that a second `Load` gives nine rows again and not eighteen; the ids 1 to
    // 3 recur in each copy.
    list_.clear();
    for (int copy = 0; copy < 3; ++copy) list_.insert(list_.end(), rows.begin(), rows.end());
    dispatcher->Dispatch(AcvievementsEvent::DataReady);
}

void TestLeaderboardService::Load(LeaderboardType) {
    list_ = {{1, "Wemble", "en", 5863}, {2, "Obrinxx", "tr", 4458}};
    dispatcher->Dispatch(LeaderBoardEvent::DataReady);
}

}  // namespace dustline

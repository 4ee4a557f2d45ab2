/*
 * Registers a component that scenes bind by name through its described fields and handlers, and
 * that builds its own ad service on creation.
 */
#include "services/ads/TestScript.h"

#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"

namespace dustline {

const Registered<TestScript> kTestScript;

void TestScript::Describe(Members& members) {
    members.Field("BtnShowRewardedVideo", BtnShowRewardedVideo);
    members.Field("BtnShowInterstitialVideo", BtnShowInterstitialVideo);
    members.Field("TxtStatus", TxtStatus);
    members.Handler("ShowRewardedVideo", &TestScript::ShowRewardedVideo);
    members.Handler("ShowInterstitialVideo", &TestScript::ShowInterstitialVideo);
}

// Constructing the service already asks its networks for adverts.
void TestScript::OnCreate() { mAdService = std::make_unique<ZembrelAds::AdService>(Owner()); }

}  // namespace dustline

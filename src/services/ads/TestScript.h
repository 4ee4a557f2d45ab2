#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "services/ads/AdService.h"

namespace dustline {

/// A bench for trying the ad networks by hand, in the AdServiceTest scene: two buttons and a status line over an ad
/// service of its own. Its show handlers do nothing yet; no scene of the game carries it.
class TestScript final : public Component {
public:
    Ref<Button> BtnShowRewardedVideo;
    Ref<Button> BtnShowInterstitialVideo;
    Ref<Label> TxtStatus;

    void ShowRewardedVideo() {}
    void ShowInterstitialVideo() {}

    const ZembrelAds::AdService* AdService() const { return mAdService.get(); }
    void Describe(Members& members) override;

protected:
    void OnCreate() override;

private:
    std::unique_ptr<ZembrelAds::AdService> mAdService;
};

}  // namespace dustline

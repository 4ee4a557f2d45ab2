#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "services/ads/AdResult.h"

namespace dustline {
class SceneObject;
}

namespace dustline::ZembrelAds {

/// One ad network, for one kind of advert.
class IAd {
public:
    virtual ~IAd() = default;

    /// Prepares the network and, where it loads by itself, asks for the first advert. `canvas` may be empty.
    virtual void Initialize(const std::string& adUnitId, const std::string& appId, Ref<SceneObject> canvas) = 0;
    /// An advert is ready to show.
    virtual bool IsLoaded() const = 0;
    virtual void LoadAd() = 0;
    /// Shows the loaded advert; false, showing nothing, when none is loaded.
    virtual bool Show() = 0;
    /// What the network reports now. The final code of a shown advert is answered once, even after the next load
    /// has begun; after that the code of the load.
    virtual AdResult GetResult() = 0;
};

}  // namespace dustline::ZembrelAds

#pragma once

namespace dustline::ZembrelAds {

/// The outcome of one network's current advert. Stored by the ad clients' callbacks, read by polling.
enum class AdResult { Initializing, Loaded, FailedToLoad, Opening, Started, Rewarded, Skipped, LeavingApp };

}  // namespace dustline::ZembrelAds

#pragma once

namespace dustline {

/// The daily-reward streak, saved with the record.
struct RewardUserData {
    int lastSessionTime = 0;         // network time of the last claim, Unix seconds; 0: never
    int successiveSessionCount = 0;  // claims in the current streak, 0 to 4
    bool likeRewardState = false;    // the one-off rewards, claimed or not
    bool followRewardState = false;
    bool downloadRewardState = false;

    bool operator==(const RewardUserData&) const = default;
};

}  // namespace dustline

#pragma once

namespace dustline {

/// The daily-reward streak, saved with the record.
struct RewardUserData {
    int LastSessionTime = 0;         // network time of the last claim, Unix seconds; 0: never
    int SuccessiveSessionCount = 0;  // claims in the current streak, 0 to 4
    bool LikeRewardState = false;    // the one-off rewards, claimed or not
    bool FollowRewardState = false;
    bool DownloadRewardState = false;

    bool operator==(const RewardUserData&) const = default;
};

}  // namespace dustline

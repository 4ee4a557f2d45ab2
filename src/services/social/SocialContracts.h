#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/reward/RewardVo.h"

namespace dustline {

class Texture;

/// Hands a text, a picture and a link to the share sheet.
class IShareService {
public:
    virtual ~IShareService() = default;
    /// `imagePath` empty: no picture.
    virtual void Share(const std::string& shareText, const std::string& imagePath, const std::string& url,
                       const std::string& subject) = 0;
    /// Writes the picture as "screenshot.png" in the data folder first, replacing an earlier one.
    virtual void Share(const std::string& shareText, const Texture& image, const std::string& url,
                       const std::string& subject) = 0;
};

enum class SocialEvent { LoggedIn, StatusChanged, Logout };

/// A social network's sign-in.
class ISocialService {
public:
    virtual ~ISocialService() = default;
    virtual void Login() = 0;
    virtual bool Connected() const = 0;
    virtual void Logout() = 0;
};

struct AcvievementVo {
    std::string Id;
    std::string Description;
    std::int16_t Level = 0;
    int CurrentSteps = 0;
    int TotalSteps = 0;
    RewardVo Reward;
};

enum class AcvievementsEvent { DataReady };

class IAcvievementsService {
public:
    virtual ~IAcvievementsService() = default;
    /// Fills `List`, then sends `AcvievementsEvent::DataReady`.
    virtual void Load() = 0;
    virtual const std::vector<AcvievementVo>& List() const = 0;
};

struct LeaderboardVo {
    int Index = 0;
    std::string Username;
    std::string Country;
    int Point = 0;
};

enum class LeaderboardType { World, Country };
enum class LeaderBoardEvent { DataReady };

class ILeaderboardService {
public:
    virtual ~ILeaderboardService() = default;
    /// Fills `List` for that scope, then sends `LeaderBoardEvent::DataReady`.
    virtual void Load(LeaderboardType type) = 0;
    virtual const std::vector<LeaderboardVo>& List() const = 0;
};

}  // namespace dustline

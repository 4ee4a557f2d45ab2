#pragma once

#include <string>

namespace dustline {

enum class InHouseAdShowStyle { InOrder, Random };

/// The game's own cross-promotion adverts, shown in the ad panel.
class IInHouseAdService {
public:
    virtual ~IInHouseAdService() = default;

    /// Starts reading the ad list, once.
    virtual void Init(const std::string& serverUrl) = 0;
    /// Counts one chance to show an advert, and shows the current one when the rules allow.
    virtual void Show() = 0;
    virtual InHouseAdShowStyle Style() const = 0;
    virtual void SetStyle(InHouseAdShowStyle style) = 0;
};

}  // namespace dustline

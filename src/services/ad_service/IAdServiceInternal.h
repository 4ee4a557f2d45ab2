#pragma once

#include <cstdint>

namespace dustline {

class Dispatcher;
class IApplicationLogger;

/// What the adapters may use of the service. `Close` and `SetCurrentRewardAmount` may be called from a client
/// thread.
class IAdServiceInternal {
public:
    virtual ~IAdServiceInternal() = default;

    virtual dustline::Dispatcher& Dispatcher() = 0;
    virtual IApplicationLogger& ApplicationLogger() = 0;
    /// Starts watching, every frame, for the `Close` of the advert just shown.
    virtual void CheckClosedThreadSafely() = 0;
    /// The advert shown has closed. Dropped when no check is watching.
    virtual void Close() = 0;
    /// Unix seconds.
    virtual std::int32_t GetTime() const = 0;
    virtual void SetCurrentRewardAmount(int amount) = 0;
    virtual int RewardAmount() const = 0;
    virtual bool DebugMode() const = 0;
};

}  // namespace dustline

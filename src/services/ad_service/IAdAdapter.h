#pragma once

#include <string>

namespace dustline {

class IAdServiceInternal;

/// One ad network under the injected ad service, with its own timer and counter.
class IAdAdapter {
public:
    virtual ~IAdAdapter() = default;

    /// Only the first call does anything.
    virtual void Init(IAdServiceInternal& service, int durationSeconds) = 0;
    virtual void Load() = 0;
    /// `time`: stamp the timer. True only when an advert was shown.
    virtual bool Show(bool time) = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsInited() const = 0;
    /// Never stamped, or more than `Duration` seconds since the stamp.
    virtual bool IsTimeUp() const = 0;
    virtual int Duration() const = 0;
    virtual int RemainingTime() const = 0;
    virtual int Count() const = 0;
    virtual void SetCount(int count) = 0;
    virtual const std::string& ZoneId() const = 0;
    virtual void SetZoneId(std::string id) = 0;
};

}  // namespace dustline

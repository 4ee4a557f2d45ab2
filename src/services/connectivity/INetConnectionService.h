#pragma once

namespace dustline {

enum class NetConnectionStatus { WaitForSignal, NotReachable, Reachable };

/// Sent without payload on the service's dispatcher at every change of status; it stays in that context.
enum class NetConnectionEvent { StatusChanged };

/// Whether the internet can really be reached: a known page must answer with a mark that it carries.
class INetConnectionService {
public:
    virtual ~INetConnectionService() = default;

    /// Starts the service once; later calls do nothing.
    virtual void Init(bool automatic) = 0;
    /// Starts one probe, or another cycle of the automatic probes.
    virtual void Check() = 0;
    virtual bool Auto() const = 0;
    virtual void SetAuto(bool automatic) = 0;
    /// The status is `Reachable`.
    virtual bool Available() const = 0;
    virtual NetConnectionStatus Status() const = 0;
};

}  // namespace dustline

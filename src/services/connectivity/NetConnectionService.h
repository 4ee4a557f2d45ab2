#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Routine.h"
#include "mvc/ContextRoot.h"
#include "mvc/Dispatcher.h"
#include "mvc/Injection.h"
#include "services/connectivity/INetConnectionService.h"

namespace dustline {

/// Probes a known page: reachable when it answers with the known "Server" header value or carries the known text.
class NetConnectionService final : public INetConnectionService, public Injectable {
public:
    static constexpr float IntervalTestStart = 1;  // s
    static constexpr float IntervalTestReachable = 5;
    static constexpr float IntervalTestNotReachable = 5;

    /// The page and both marks, from the deployment ("probeUrl", "probeServerValue", "probeMarker") where it names
    /// them, else the built-in host's probe page. Each probe reads them as they are then.
    std::string ProbeUrl;
    std::string ProbeServerValue;  // the answer's "Server" header on the known page
    std::string ProbeMarker;       // a text that the known page carries

    NetConnectionService();

    void Init(bool automatic) override;
    void Check() override;
    bool Auto() const override { return _auto; }
    void SetAuto(bool automatic) override;
    bool Available() const override { return _status == NetConnectionStatus::Reachable; }
    NetConnectionStatus Status() const override { return _status; }

    /// Whether an answer carries the marks.
    static bool Recognised(std::string_view serverHeader, std::string_view body, std::string_view serverValue,
                           std::string_view marker);

private:
    void SetStatus(NetConnectionStatus status);
    void StartRoutine();
    Routine ServiceRoutine();
    Routine Test();

    Inject<ContextRoot> contextRoot{this};
    Inject<Dispatcher> dispatcher{this};

    bool _isInited = false;
    bool _auto = false;
    NetConnectionStatus _status = NetConnectionStatus::WaitForSignal;
    float _currentDelay = IntervalTestStart;
    RoutineHandle loop_;
};

/// Always reports the internet reachable; for single-screen scenes.
class DummyConnectionService final : public INetConnectionService, public Injectable {
public:
    void Init(bool) override {}
    void Check() override {}
    bool Auto() const override { return auto_; }
    void SetAuto(bool automatic) override { auto_ = automatic; }
    bool Available() const override { return available_; }
    void SetAvailable(bool available) { available_ = available; }
    NetConnectionStatus Status() const override { return NetConnectionStatus::Reachable; }

private:
    Inject<Dispatcher> dispatcher{this};
    bool auto_ = false;
    bool available_ = false;
};

}  // namespace dustline

#include "services/connectivity/NetConnectionService.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/net/WebRequest.h"
#include "platform/host/BuiltInHost.h"

namespace dustline {
namespace {

std::string Setting(std::string_view key, std::string_view fallback) {
    std::string value = Application::Deployment(key);
    return value.empty() ? std::string(fallback) : value;
}

}  // namespace

NetConnectionService::NetConnectionService()
    : ProbeUrl(Setting("probeUrl", "local://probe")),
      ProbeServerValue(Setting("probeServerValue", BuiltInHost::kProbeServerValue)),
      ProbeMarker(Setting("probeMarker", BuiltInHost::kProbeMarker)) {}

bool NetConnectionService::Recognised(std::string_view serverHeader, std::string_view body,
                                      std::string_view serverValue, std::string_view marker) {
    return (!serverValue.empty() && serverHeader == serverValue) ||
           (!marker.empty() && body.find(marker) != std::string_view::npos);
}

void NetConnectionService::SetStatus(NetConnectionStatus status) {
    if (status == _status) return;
    _status = status;
    if (status == NetConnectionStatus::Reachable) _currentDelay = IntervalTestReachable;
    if (status == NetConnectionStatus::NotReachable) _currentDelay = IntervalTestNotReachable;
    dispatcher->Dispatch(NetConnectionEvent::StatusChanged);
}

void NetConnectionService::Init(bool automatic) {
    if (_isInited) return;
    _isInited = true;
    BuiltInHost::Serve();
    _auto = automatic;
    SetStatus(NetConnectionStatus::WaitForSignal);
    _currentDelay = IntervalTestStart;
    StartRoutine();
}

void NetConnectionService::Check() { StartRoutine(); }

void NetConnectionService::SetAuto(bool automatic) {
    _auto = automatic;
    loop_.Stop();
    if (automatic) loop_ = contextRoot->Run(ServiceRoutine());
}

void NetConnectionService::StartRoutine() {
    if (_auto) {
        loop_ = contextRoot->Run(ServiceRoutine());
    } else {
        SetStatus(NetConnectionStatus::WaitForSignal);
        contextRoot->Run(Test());
    }
}

Routine NetConnectionService::ServiceRoutine() {
    for (;;) {
        co_await RealSeconds(_currentDelay);
        SetStatus(NetConnectionStatus::WaitForSignal);
        co_await Test();
        if (!_auto) break;
    }
    StartRoutine();
}

Routine NetConnectionService::Test() {
    const std::string url = ProbeUrl, serverValue = ProbeServerValue, marker = ProbeMarker;
    // The page is outside input: a small limit, and the engine's time-out.
    std::shared_ptr<WebRequest> request = WebRequest::Get(url, {.timeout = 10, .maxBytes = 512 * 1024});
    while (!request->Done()) co_await NextFrame();
    NetConnectionStatus result = NetConnectionStatus::NotReachable;
    if (request->Succeeded() && Recognised(request->Header("Server"), request->Body(), serverValue, marker))
        result = NetConnectionStatus::Reachable;
    SetStatus(result);
}

}  // namespace dustline

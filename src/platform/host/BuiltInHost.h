#pragma once

#include <string_view>

/// What the built-in host answers for the game's online services, with no socket: "local://time" (Unix seconds as
/// text), "local://probe" (the probe page), "local://config" (remote values, from the content's
/// "Data/RemoteConfig.json" when it has one), "local://ads/ad/<package id>.xml" (the in-house ad list) with its
/// pictures, and "local://ads/video/<unit>.json" (the video adverts). `Serve` registers them, once per engine run;
/// every client calls it before its first request.
namespace dustline::BuiltInHost {

void Serve();

inline constexpr std::string_view kProbeServerValue = "dustline-local";
inline constexpr std::string_view kProbeMarker = "schema.org/WebPage";

}  // namespace dustline::BuiltInHost

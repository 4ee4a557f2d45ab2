#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"

/// The built-in host that answers "local://" addresses in this process, with no socket. Its handlers are kept
/// until the engine shuts down.
namespace dustline::LocalHost {

/// An error raised by a handler fails the request with that text.
using Handler = std::function<HttpResponse(const HttpRequest&)>;

/// Answers "local://PATH" and "local://PATH?QUERY". A path that ends with "/" also answers every path below it
/// that has no handler of its own; the longest such path wins. Replaces an earlier handler of that path.
void Handle(std::string path, Handler handler);
void Remove(std::string_view path);
bool Handles(std::string_view path);

/// The answer to a "local://" request at once; 404 when no handler takes its path.
HttpResponse Answer(const HttpRequest& request);

}  // namespace dustline::LocalHost

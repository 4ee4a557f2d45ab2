/*
 * Keeps a map from paths to handlers and answers each request from it. Answer prefers a handler of
 * the exact path and otherwise takes the longest matching folder.
 */
#include "engine/net/LocalHost.h"

#include <map>

#include "engine/core/PerRun.h"

namespace dustline {
namespace {

PerRun<std::map<std::string, LocalHost::Handler, std::less<>>> handlers;

}  // namespace

namespace LocalHost {

void Handle(std::string path, Handler handler) { (*handlers)[std::move(path)] = std::move(handler); }

void Remove(std::string_view path) {
    if (auto found = handlers->find(path); found != handlers->end()) handlers->erase(found);
}

// Looks for the exact path only: a path that a folder's handler would answer still gives false.
bool Handles(std::string_view path) { return handlers->contains(path); }

HttpResponse Answer(const HttpRequest& request) {
    const std::string path = request.Path();
    const Handler* chosen = nullptr;
    if (auto exact = handlers->find(path); exact != handlers->end()) {
        chosen = &exact->second;
    } else {
        std::size_t longest = 0;
        for (const auto& [folder, handler] : *handlers) {
            // With "api/" and "api/users/" both registered, "api/users/7" goes to the second,
            // whose 10 characters beat 4.
            if (folder.ends_with('/') && path.starts_with(folder) && folder.size() > longest) {
                chosen = &handler;
                longest = folder.size();
            }
        }
    }
    if (!chosen) return {.status = 404, .body = "nothing is served at local://" + path};
    const Handler handler = *chosen;  // it may replace or remove itself
    return handler(request);
}

}  // namespace LocalHost
}  // namespace dustline

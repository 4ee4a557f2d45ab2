/*
 * Joins the text and link of a request for the clipboard and keeps a copy of the latest request.
 */
#include "platform/share/ShareSheet.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/input/Clipboard.h"

namespace dustline::ShareSheet {
namespace {

PerRun<std::optional<Request>> last;

}  // namespace

void Share(const Request& request) {
    std::string text = request.text;
    // The line break stands only between two parts; a link without text goes alone.
    if (!request.url.empty()) text += (text.empty() ? "" : "\n") + request.url;
    Clipboard::SetText(text);
    Log::Info("shared \"{}\" ({}): the text is on the clipboard", request.subject, request.mimeType);
    if (!request.imagePath.empty()) Log::Info("shared picture: {}", request.imagePath);
    *last = request;
}

// Null before the first share; a later Share overwrites the request pointed to.
const Request* Last() { return last->has_value() ? &**last : nullptr; }

}  // namespace dustline::ShareSheet

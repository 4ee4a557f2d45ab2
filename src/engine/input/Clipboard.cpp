/*
 * Keeps each text that is set in `own` and passes it on to SDL while SDL's video runs; reading
 * falls back to `own` when video is off or SDL returns no text.
 */
#include "engine/input/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/PerRun.h"

namespace dustline::Clipboard {
namespace {

PerRun<std::string> own;

bool SystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

void SetText(std::string_view text) {
    *own = std::string(text);
    if (SystemClipboard() && SDL_SetClipboardText(own->c_str()) != 0)
        Log::Warning("the clipboard refused the text: {}", SDL_GetError());
}

std::string Text() {
    if (!SystemClipboard()) return *own;
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    // SDL allocates the returned text, and the caller has to free it.
    SDL_free(text);
    return copy.empty() ? *own : copy;
}

}  // namespace dustline::Clipboard

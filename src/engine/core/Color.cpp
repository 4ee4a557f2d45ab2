/*
 * Reads a colour from hex text two digits at a time, turning each pair into a channel from 0 to 1.
 */
#include "engine/core/Color.h"

#include <charconv>

#include "engine/core/Log.h"

namespace dustline {

Color Color::Parse(std::string_view text) {
    if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
        Color color;
        float* channels[] = {&color.r, &color.g, &color.b, &color.a};
        bool valid = true;
        // Seven characters leave alpha at its default 1: "#ff8000" gives 1, 128/255, 0, 1.
        for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
            unsigned value = 0;
            auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
            // A pair like "1g" stops early.
            valid = valid && error == std::errc() && end == text.data() + i + 2;
            *channels[channel] = float(value) / 255;
        }
        if (valid) return color;
    }
    throw Error("\"{}\" is no colour: expected \"#rrggbb\" or \"#rrggbbaa\"", text);
}

}  // namespace dustline

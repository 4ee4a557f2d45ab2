#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace dustline {

class Font;
class Texture;

/// Where a text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    const Font* font = nullptr;
    float pixelSize = 32;  // the height of the font's em on the screen
    float lineSpacing = 1;
    float wrapWidth = 0;  // pixels; 0 never wraps
};

/// A glyph on its line, in pixels: x from the line's left end, y of the baseline down from the text's top.
struct PlacedGlyph {
    const Font* font;  // the font that drew it, maybe a fallback
    std::uint32_t index;
    Vec2 pen;
    int line;
    std::uint32_t cluster;  // the byte of the text where its character starts
};

/// A text shaped into lines, each in the order that it is read on the screen (Arabic from the right).
struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;  // pixels
    float lineHeight = 0;           // pixels from one baseline to the next
    float ascender = 0;             // pixels from the top of a line to its baseline

    Vec2 Size() const;
    /// Where each line starts, from the block's left, for an alignment within `width`.
    float LineStart(int line, float width, TextAnchor anchor) const;
};

/// Shapes a text with its font and the font's fallback, a run of each where the font lacks letters, and breaks it
/// into lines at spaces and line breaks.
TextBlock LayOutText(std::string_view text, const TextStyle& style);

/// A glyph's picture in the glyph atlas, in pixels from its pen position: x right, y up.
struct AtlasGlyph {
    Rect uv;
    Rect box;  // empty for a blank
};

/// The pictures of the glyphs that the UI has drawn, rendered on demand into one texture.
namespace GlyphAtlas {

const std::shared_ptr<Texture>& Picture();
/// When the atlas is full it starts afresh: glyphs fetched before then may show the wrong picture until redrawn.
AtlasGlyph Get(const Font& font, std::uint32_t index, int pixelSize);
/// Counts the fresh starts, so that what keeps glyphs knows to fetch them again.
int Generation();

}  // namespace GlyphAtlas

}  // namespace dustline

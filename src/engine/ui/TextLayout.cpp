/*
 * Turns UTF-8 text into placed glyphs with FreeType and raqm, and keeps the glyphs' pictures in
 * one texture. LayOutText repairs the bytes, splits them at newlines, has BreakLines choose the
 * lines and Shape shape each one, and gathers the result in a TextBlock. GlyphAtlas::Get renders a
 * glyph at its first use and afterwards returns its stored place. Both halves share the FreeType
 * faces, whose current size is changeable state, so SetSize must come before measuring or
 * rendering. A full atlas starts again empty under a new generation number.
 */
#include "engine/ui/TextLayout.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <raqm.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace dustline {
namespace {

constexpr float kFixed = 64;  // FreeType's 26.6 fixed point

FT_Face FaceOf(const Font& font) { return static_cast<FT_Face>(font.Face()); }

// At least one pixel: a size of 0.3 would round to 0.
int PixelsOf(float pixelSize) { return std::max(1, static_cast<int>(std::lround(pixelSize))); }

void SetSize(const Font& font, int pixels) {
    FT_Face face = FaceOf(font);
    // A face holds one current size for all its users. Setting it makes FreeType scale the metrics
    // anew, so an unchanged size is skipped.
    if (face->size && face->size->metrics.y_ppem == pixels) return;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
}

/// Decodes the UTF-8 character at `at` and moves past it; a broken byte reads as U+FFFD.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
    // `at` must lie inside the text. At least one byte is consumed on each call, so loops over a
    // text come to an end.
    const auto byte = static_cast<unsigned char>(text[at++]);
    if (byte < 0x80) return byte;
    // The first byte tells how many bytes follow; one from 0x80 to 0xbf can only continue a
    // character, so it is broken here.
    const int extra = byte >= 0xf0 ? 3 : byte >= 0xe0 ? 2 : byte >= 0xc0 ? 1 : -1;
    if (extra < 0) return 0xfffd;
    // Keeps the first byte's payload bits: 0x1f, 0x0f or 0x07 for one, two or three following
    // bytes. For C3 A9 this leaves 3, and 3 << 6 | 0x29 is U+00E9.
    char32_t character = byte & (0x3f >> extra);
    for (int i = 0; i < extra; ++i) {
        // Stops in front of the byte that does not fit, so that byte is read afresh: E2 82 41
        // gives one U+FFFD and then "A".
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xc0) != 0x80) return 0xfffd;
        character = character << 6 | (static_cast<unsigned char>(text[at++]) & 0x3f);
    }
    return character;
}

/// The text with every broken UTF-8 sequence replaced by U+FFFD, which the shaper takes.
std::string Repaired(std::string_view text) {
    constexpr std::string_view kReplacement = "\xef\xbf\xbd";
    std::string repaired;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const char32_t character = NextCharacter(text, at);
        const std::string_view bytes = text.substr(start, at - start);
        // A genuine U+FFFD in the text takes this path too and is replaced by its own three bytes.
        repaired += character == 0xfffd ? kReplacement : bytes;
    }
    return repaired;
}

bool IsBlank(char32_t character) { return character == ' ' || character == '\t' || character == 0xa0; }

/// A run of bytes drawn from one font.
struct Run {
    const Font* font;
    std::size_t start, length;
};

/// Splits the text where the font lacks a character that its fallback has. Blanks stay with the run before them.
std::vector<Run> FontRuns(std::string_view text, const Font& font) {
    std::vector<Run> runs;
    const Font* fallback = font.FallbackFont().get();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const char32_t character = NextCharacter(text, at);
        const Font* chosen = &font;
        // A space between two words of the fallback font thus does not cut their run in two. A
        // blank at the very start is chosen like other characters.
        if (IsBlank(character) && !runs.empty()) {
            chosen = runs.back().font;
        } else if (!font.Has(character) && fallback && fallback->Has(character)) {
            // A character that both fonts lack stays with the main font.
            chosen = fallback;
        }
        // Each byte ends up in exactly one run, in order, so Shape can give raqm a face for the
        // whole text.
        if (!runs.empty() && runs.back().font == chosen) {
            runs.back().length += at - start;
        } else {
            runs.push_back({chosen, start, at - start});
        }
    }
    return runs;
}

// The glyphs come from left to right, so in right-to-left text `cluster` falls while `x` grows.
// Several glyphs can share one cluster, and a ligature has only that of its first character.
struct ShapedGlyph {
    const Font* font;
    std::uint32_t index;
    float x;  // pixels, in the order of the screen
    Vec2 offset;
    float advance;
    std::size_t cluster;  // the byte where its character starts
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// Whether the character at `at` is one of the isolate marks that shaping adds.
bool IsIsolateMark(std::string_view text, std::size_t at) {
    // Both marks, U+2066 and U+2069, take three bytes in UTF-8.
    return text.substr(at, 3) == "\xe2\x81\xa6" || text.substr(at, 3) == "\xe2\x81\xa9";
}

/// A text to shape, and for each of its bytes the byte of the original text that it stands for.
struct Isolated {
    std::string text;
    // Holds one entry more than the text has bytes, for the position at its end.
    std::vector<std::size_t> origin;
};

/// Wraps each signed number ("+500", "-3", "+1.5") in a left-to-right isolate, so that right-to-left text keeps its
/// sign before its digits: on its own a sign is neutral and takes the direction of the Arabic around it, which would
/// show "+500" as "500+". The marks are invisible and take no room.
Isolated IsolateSignedNumbers(std::string_view text) {
    constexpr std::string_view kLeftToRightIsolate = "\xe2\x81\xa6", kPopIsolate = "\xe2\x81\xa9";
    Isolated out;
    out.text.reserve(text.size());
    out.origin.reserve(text.size() + 1);
    auto copy = [&](std::string_view bytes, std::size_t from) {
        out.text += bytes;
        for (std::size_t i = 0; i < bytes.size(); ++i) out.origin.push_back(from + i);
    };
    auto mark = [&](std::string_view bytes, std::size_t standsFor) {
        out.text += bytes;
        out.origin.insert(out.origin.end(), bytes.size(), standsFor);
    };
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        // A sign counts only before a digit and not after a digit or letter: "(-3" is wrapped,
        // "5-3" and "x-3" are not. The cast is needed because std::isalpha is undefined for
        // negative values.
        const bool signStarts =
            (c == '+' || c == '-') && at + 1 < text.size() && IsDigit(text[at + 1]) &&
            (at == 0 || !(IsDigit(text[at - 1]) || std::isalpha(static_cast<unsigned char>(text[at - 1]))));
        if (!signStarts) {
            copy(text.substr(at, 1), at);
            ++at;
            continue;
        }
        std::size_t end = at + 1;
        // A point or comma belongs to the number only when a digit follows, so "+1.5." ends before
        // its last point.
        while (end < text.size() && (IsDigit(text[end]) || ((text[end] == '.' || text[end] == ',') &&
                                                            end + 1 < text.size() && IsDigit(text[end + 1]))))
            ++end;
        // In "a +5" the opening mark's three bytes stand for byte 2, the sign, and the closing
        // mark's for byte 3, the digit.
        mark(kLeftToRightIsolate, at);
        copy(text.substr(at, end - at), at);
        mark(kPopIsolate, end - 1);
        at = end;
    }
    out.origin.push_back(text.size());
    return out;
}

/// One line of text, shaped and ordered by raqm.
std::vector<ShapedGlyph> Shape(std::string_view original, const Font& font, int pixels) {
    std::vector<ShapedGlyph> shaped;
    if (original.empty()) return shaped;
    const Isolated isolated = IsolateSignedNumbers(original);
    const std::string_view text = isolated.text;
    const std::vector<Run> runs = FontRuns(text, font);
    // The faces must have their size before raqm measures with them.
    for (const Run& run : runs) SetSize(*run.font, pixels);

    raqm_t* layout = raqm_create();
    if (!layout) throw Error("the text layout could not start");
    const bool done =
        raqm_set_text_utf8(layout, text.data(), text.size()) &&
        raqm_set_par_direction(layout, RAQM_DIRECTION_DEFAULT) &&
        std::all_of(runs.begin(), runs.end(),
                    [&](const Run& run) {
                        return raqm_set_freetype_face_range(layout, FaceOf(*run.font), run.start, run.length);
                    }) &&
        raqm_layout(layout);
    if (!done) {
        // The handle is a plain C pointer, so it must be freed by hand before the throw.
        raqm_destroy(layout);
        throw Error("the text \"{}\" could not be laid out", text);
    }
    std::size_t count = 0;
    // The array belongs to the layout, so the glyphs are copied out before raqm_destroy.
    const raqm_glyph_t* glyphs = raqm_get_glyphs(layout, &count);
    float pen = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const raqm_glyph_t& glyph = glyphs[i];
        // Equal lengths mean that no mark was added. A skipped mark does not move the pen, so it
        // leaves no gap.
        if (text.size() != original.size() && IsIsolateMark(text, glyph.cluster)) continue;
        const Font* from = &font;
        // raqm reports only the FreeType face, so the Font is found again among the runs.
        for (const Run& run : runs) {
            if (FaceOf(*run.font) == glyph.ftface) from = run.font;
        }
        // `origin` turns the position in the marked text back into one in the caller's text.
        shaped.push_back({from, glyph.index, pen,
                          Vec2(static_cast<float>(glyph.x_offset), static_cast<float>(glyph.y_offset)) / kFixed,
                          static_cast<float>(glyph.x_advance) / kFixed, isolated.origin[glyph.cluster]});
        pen += static_cast<float>(glyph.x_advance) / kFixed;
    }
    raqm_destroy(layout);
    return shaped;
}

/// Byte ranges of the lines of one paragraph, broken at blanks to fit `width`.
std::vector<std::pair<std::size_t, std::size_t>> BreakLines(std::string_view paragraph, const Font& font, int pixels,
                                                            float width) {
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    // A width of zero or less turns wrapping off. An empty paragraph still yields one line, so
    // blank lines keep their height.
    if (width <= 0 || paragraph.empty()) return {{0, paragraph.size()}};
    // The advance of each character, as shaped in the whole paragraph.
    std::vector<float> advance(paragraph.size() + 1, 0);
    // Glyphs of one character add up at its first byte, and bytes without a glyph of their own
    // keep 0. LayOutText shapes each line again, so these widths serve only to choose the breaks.
    for (const ShapedGlyph& glyph : Shape(paragraph, font, pixels)) advance[glyph.cluster] += glyph.advance;

    std::size_t lineStart = 0, lastBreak = std::string_view::npos;
    float lineWidth = 0, widthAtBreak = 0;
    for (std::size_t at = 0; at < paragraph.size();) {
        const std::size_t start = at;
        const char32_t character = NextCharacter(paragraph, at);
        if (IsBlank(character)) {
            lastBreak = start;
            // The width before the blank, as the line will end there.
            widthAtBreak = lineWidth;
        }
        lineWidth += advance[start];
        // Blanks may hang over the edge without causing a break. A word with no blank before it on
        // its line stays whole, even when it is wider than `width`.
        if (lineWidth > width && !IsBlank(character) && lastBreak != std::string_view::npos && lastBreak > lineStart) {
            lines.push_back({lineStart, lastBreak});
            // The next line starts after the blanks.
            std::size_t next = lastBreak;
            while (next < paragraph.size() && paragraph[next] == ' ') ++next;
            float skipped = 0;
            for (std::size_t i = lastBreak; i < next; ++i) skipped += advance[i];
            // The characters since the break are already counted and move to the new line. At 10 a
            // character and a width of 65, "aaa bb cc" reaches 80 at the first "c"; taking off 60
            // for "aaa bb" and 10 for the blank leaves 10 for that "c".
            lineWidth -= widthAtBreak + skipped;
            lineStart = next;
            lastBreak = std::string_view::npos;
        }
    }
    // The rest, or the whole paragraph when nothing was broken.
    lines.push_back({lineStart, paragraph.size()});
    return lines;
}

// The size is part of the key because each pixel size has its own picture of a glyph.
struct GlyphKey {
    const void* face;
    std::uint32_t index;
    int pixels;
    bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& key) const {
        return std::hash<const void*>()(key.face) ^ (std::size_t(key.index) * 0x9e3779b1u) ^
               (std::size_t(key.pixels) << 40);
    }
};

constexpr int kAtlasSize = 1024;
constexpr int kPadding = 1;  // blank pixels around each glyph, so that filtering does not bleed

struct Atlas {
    // Without repeating, filtering at one edge of the texture does not pick up pixels from the
    // opposite edge.
    Atlas() : picture(Texture::FromPixels(kAtlasSize, kAtlasSize, Blank())) { picture->SetRepeats(false); }
    // Transparent but white: where filtering mixes a glyph's edge with its surroundings, only the
    // alpha changes and no dark rim appears.
    static std::vector<std::uint8_t> Blank() {
        std::vector<std::uint8_t> pixels(kAtlasSize * kAtlasSize * 4, 255);
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
        return pixels;
    }
    // Drops the entries together with the pixels, since the space is handed out again. The texture
    // object stays the same, so the generation is what shows that places obtained earlier no
    // longer hold.
    void Restart() {
        glyphs.clear();
        const std::vector<std::uint8_t> blank = Blank();
        picture->Update(0, 0, kAtlasSize, kAtlasSize, blank.data());
        shelfX = shelfY = shelfHeight = 0;
        ++generation;
    }

    std::shared_ptr<Texture> picture;
    std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash> glyphs;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;  // shelves fill from the top
    int generation = 0;
};
PerRun<Atlas> atlas;

}  // namespace

Vec2 TextBlock::Size() const {
    float width = 0;
    for (const float line : lineWidths) width = std::max(width, line);
    return {width, lineHeight * static_cast<float>(lineWidths.size())};
}

float TextBlock::LineStart(int line, float width, TextAnchor anchor) const {
    // For a width of 200 and a line of 140, 60 are spare: a centred line starts at 30, a
    // right-aligned one at 60. A line wider than `width` gives a negative start and, when centred,
    // sticks out on both sides.
    const float spare = width - lineWidths[static_cast<std::size_t>(line)];
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft: return 0;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return spare * 0.5f;
        default: return spare;
    }
}

TextBlock LayOutText(std::string_view original, const TextStyle& style) {
    if (!style.font) throw Error("a text has no font");
    // Must outlive the views below, which point into it. The byte positions in the block count in
    // this text, where a broken byte has become three.
    const std::string repaired = Repaired(original);
    const std::string_view text = repaired;
    const Font& font = *style.font;
    const int pixels = PixelsOf(style.pixelSize);
    // The metrics belong to the face's current size, so it is set before they are read.
    SetSize(font, pixels);
    const FT_Size_Metrics& metrics = FaceOf(font)->size->metrics;

    TextBlock block;
    block.ascender = static_cast<float>(metrics.ascender) / kFixed;
    block.lineHeight = static_cast<float>(metrics.height) / kFixed * style.lineSpacing;
    int line = 0;
    // The comparison includes the end, so "a\n" gives two lines and an empty text gives one.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view paragraph = text.substr(start, end - start);
        // Lines that end in "\r\n" would otherwise keep the carriage return as a character to
        // shape.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        for (const auto& [from, to] : BreakLines(paragraph, font, pixels, style.wrapWidth)) {
            float width = 0;
            // The baseline is counted downwards from the block's top: an ascender of 12 and a line
            // height of 18 give 12, 30, 48.
            const float baseline = block.ascender + block.lineHeight * static_cast<float>(line);
            for (const ShapedGlyph& glyph : Shape(paragraph.substr(from, to - from), font, pixels)) {
                // The shaper's offsets grow upwards and the block's y downwards, hence the minus.
                block.glyphs.push_back({glyph.font, glyph.index,
                                        Vec2(glyph.x + glyph.offset.x, baseline - glyph.offset.y), line,
                                        static_cast<std::uint32_t>(start + from + glyph.cluster)});
                // The glyphs run from left to right, so the last one's end is the width of the
                // line; an empty line keeps 0.
                width = glyph.x + glyph.advance;
            }
            block.lineWidths.push_back(width);
            ++line;
        }
        start = end + 1;
    }
    return block;
}

namespace GlyphAtlas {

const std::shared_ptr<Texture>& Picture() { return atlas->picture; }
int Generation() { return atlas->generation; }

AtlasGlyph Get(const Font& font, std::uint32_t index, int pixelSize) {
    Atlas& a = *atlas;
    const GlyphKey key{font.Face(), index, pixelSize};
    // Glyphs without a picture, such as a space, are stored as well, so they are not loaded again.
    if (const auto found = a.glyphs.find(key); found != a.glyphs.end()) return found->second;

    SetSize(font, pixelSize);
    FT_Face face = FaceOf(font);
    // The picture lands in the face's single glyph slot, which the next load overwrites, so
    // everything needed from it is read within this call.
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return a.glyphs[key] = AtlasGlyph{};
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    if (width == 0 || height == 0) return a.glyphs[key] = AtlasGlyph{};
    // Such a glyph would not fit even into an empty atlas; going on would empty it for nothing.
    if (width + 2 * kPadding > kAtlasSize || height + 2 * kPadding > kAtlasSize) return AtlasGlyph{};

    // Opens a new shelf below the tallest glyph of the current one. At a shelfX of 1000, a glyph
    // 30 wide needs 32 with its padding and would end at 1032, past 1024.
    if (a.shelfX + width + 2 * kPadding > kAtlasSize) {
        a.shelfX = 0;
        a.shelfY += a.shelfHeight;
        a.shelfHeight = 0;
    }
    // Must come before the position is taken, since it moves the shelf back to the top left
    // corner.
    if (a.shelfY + height + 2 * kPadding > kAtlasSize) a.Restart();
    const int x = a.shelfX + kPadding, y = a.shelfY + kPadding;
    a.shelfX += width + 2 * kPadding;
    a.shelfHeight = std::max(a.shelfHeight, height + 2 * kPadding);

    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 255);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const auto pixel = static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + column;
            // The coverage goes into the alpha over plain white. Rows are stepped by `pitch`, as
            // FreeType may pad them beyond the width.
            rgba[pixel * 4 + 3] = bitmap.buffer[row * bitmap.pitch + column];
        }
    }
    a.picture->Update(x, y, width, height, rgba.data());

    const float size = kAtlasSize;
    AtlasGlyph glyph;
    // Rows count from the top but v from the bottom: a glyph at y 1 with height 20 spans v from 1
    // - 21/1024 to 1 - 1/1024.
    glyph.uv = {{static_cast<float>(x) / size, 1 - static_cast<float>(y + height) / size},
                {static_cast<float>(x + width) / size, 1 - static_cast<float>(y) / size}};
    const float left = static_cast<float>(face->glyph->bitmap_left), top = static_cast<float>(face->glyph->bitmap_top);
    // Measured from the pen on the baseline, with y upwards: a top of 15 and a height of 20 reach
    // from -5 to 15, so 5 pixels hang below the baseline.
    glyph.box = {{left, top - static_cast<float>(height)}, {left + static_cast<float>(width), top}};
    return a.glyphs[key] = glyph;
}

}  // namespace GlyphAtlas
}  // namespace dustline

#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Members.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectLayout.h"

namespace dustline {
namespace {

const Registered<Label> kLabel;

constexpr float kFitStep = 1;  // canvas units between the sizes that a best fit tries

float VerticalShare(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight: return 0;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return 0.5f;
        default: return 1;
    }
}

}  // namespace

void Label::Describe(Members& members) {
    Graphic::Describe(members);
    members.Field("text", text);
    members.Field("font", font);
    members.Field("fontSize", fontSize);
    members.Field("alignment", alignment);
    members.Field("wrap", wrap);
    members.Field("bestFit", bestFit);
    members.Field("minSize", minSize);
    members.Field("lineSpacing", lineSpacing);
    members.Field("shadowColor", shadowColor);
    members.Field("shadowOffset", shadowOffset);
}

const Font& Label::UsedFont() const { return font ? *font : *Font::Default(); }

float Label::PixelsPerUnit() const {
    const Canvas* canvas = Owner().GetInParents<Canvas>().Get();
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    const Vec3 world = GetTransform().WorldScale();
    return scale * std::max(std::abs(world.y), 1e-3f) / (canvas ? std::abs(canvas->GetTransform().WorldScale().y) : 1);
}

const TextBlock& Label::LaidOut(float pixelSize, float wrapWidth) const {
    const Font* used = &UsedFont();
    for (const Laid& laid : laid_) {
        if (laid.text == text && laid.font == used && laid.pixelSize == pixelSize && laid.wrapWidth == wrapWidth &&
            laid.lineSpacing == lineSpacing)
            return laid.block;
    }
    Laid& laid = laid_[nextLaid_];
    nextLaid_ = (nextLaid_ + 1) % laid_.size();
    laid.block = LayOutText(text, {used, pixelSize, lineSpacing, wrapWidth});
    laid.text = text;
    laid.font = used;
    laid.pixelSize = pixelSize;
    laid.wrapWidth = wrapWidth;
    laid.lineSpacing = lineSpacing;
    return laid.block;
}

float Label::FittedSize(float pixelsPerUnit) const {
    if (!bestFit) return fontSize;
    const Vec2 room = Layout().Size() * pixelsPerUnit;
    const Fit asked{text, room, pixelsPerUnit, fontSize, minSize, lineSpacing, wrap, &UsedFont(), 0};
    if (fit_.Same(asked)) return fit_.size;
    fit_ = asked;
    fit_.size = FitInto(room, pixelsPerUnit);
    return fit_.size;
}

float Label::FitInto(Vec2 room, float pixelsPerUnit) const {
    // The largest size that fits; a text that fits nowhere takes the smallest.
    for (float size = fontSize; size > minSize; size -= kFitStep) {
        const float pixels = std::round(size * pixelsPerUnit);
        const Vec2 needed = LaidOut(pixels, wrap ? room.x : 0).Size();
        if (needed.x <= room.x + 0.5f && needed.y <= room.y + 0.5f) return size;
    }
    return minSize;
}

float Label::DrawnSize() const { return FittedSize(PixelsPerUnit()); }

Vec2 Label::PreferredSize() const {
    if (text.empty()) return Vec2(0);
    const float pixelsPerUnit = PixelsPerUnit();
    const float pixels = std::round(fontSize * pixelsPerUnit);
    const float width = LaidOut(pixels, 0).Size().x / pixelsPerUnit;
    // A wrapping label would like the height of its lines at the width it has.
    const float room = Layout().Size().x * pixelsPerUnit;
    const float height = LaidOut(pixels, wrap && room > 0 ? room : 0).Size().y / pixelsPerUnit;
    return {width, height};
}

namespace {

/// The scale that glyphs are rendered at: the exact one at rest on a screen canvas, else the nearest of steps a
/// quarter octave apart, so that a text that grows or shrinks does not fill the atlas with every size on the way.
float RasterScale(float exact, const Canvas* canvas) {
    const float base = canvas && canvas->Root().mode == CanvasMode::Screen ? canvas->ScaleFactor() : 1;
    const float ratio = exact / base;
    if (std::abs(ratio - 1) < 0.01f) return base;
    return base * std::exp2(std::round(std::log2(ratio) * 4) / 4);
}

}  // namespace

void Label::Build(GraphicMesh& mesh) {
    if (text.empty()) return;
    const float pixelsPerUnit = RasterScale(mesh.pixelsPerUnit, Owner().GetInParents<Canvas>().Get());
    const Rect rect = Layout().LocalRect();
    const float size = FittedSize(pixelsPerUnit);
    const int pixels = std::max(1, static_cast<int>(std::round(size * pixelsPerUnit)));
    const Vec2 room = rect.Size() * pixelsPerUnit;
    const TextBlock& block = LaidOut(static_cast<float>(pixels), wrap ? room.x : 0);

    mesh.texture = GlyphAtlas::Picture();
    const Color drawn = DrawnColor();
    const bool shadowed = shadowColor.a > 0;
    const Color shadow = shadowColor.WithAlpha(shadowColor.a * drawn.a);
    const std::size_t first = mesh.vertices.size();
    const float height = block.Size().y;
    // The block's top in pixels from the rectangle's lower left; whole pixels keep the glyphs sharp.
    const float top = std::round(room.y - (room.y - height) * VerticalShare(alignment));
    // At its own scale, the rectangle's corner moves onto a whole screen pixel too.
    Vec2 snap(0);
    if (pixelsPerUnit == mesh.pixelsPerUnit) {
        const Vec2 corner = mesh.screenOrigin + rect.min * pixelsPerUnit;
        snap = (glm::round(corner) - corner) / pixelsPerUnit;
    }
    for (const PlacedGlyph& glyph : block.glyphs) {
        const AtlasGlyph picture = GlyphAtlas::Get(*glyph.font, glyph.index, pixels);
        if (picture.box.Size().x <= 0) continue;
        const float start = std::round(block.LineStart(glyph.line, room.x, alignment));
        const Vec2 pen(start + std::round(glyph.pen.x), top - std::round(glyph.pen.y));
        const Rect box{(pen + picture.box.min) / pixelsPerUnit + rect.min + snap,
                       (pen + picture.box.max) / pixelsPerUnit + rect.min + snap};
        if (shadowed) mesh.AddQuad({box.min + shadowOffset, box.max + shadowOffset}, picture.uv, shadow);
        mesh.AddQuad(box, picture.uv, drawn);
    }
    if (!shadowed) return;
    // Every shadow first, so that no glyph's shadow falls over its neighbour.
    std::vector<GraphicMesh::Vertex> shadows, glyphs;
    for (std::size_t i = first; i < mesh.vertices.size(); i += 8) {
        shadows.insert(shadows.end(), mesh.vertices.begin() + i, mesh.vertices.begin() + i + 4);
        glyphs.insert(glyphs.end(), mesh.vertices.begin() + i + 4, mesh.vertices.begin() + i + 8);
    }
    std::copy(shadows.begin(), shadows.end(), mesh.vertices.begin() + first);
    std::copy(glyphs.begin(), glyphs.end(), mesh.vertices.begin() + first + shadows.size());
}

}  // namespace dustline

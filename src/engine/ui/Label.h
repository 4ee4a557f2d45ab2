#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutTree.h"
#include "engine/ui/TextLayout.h"

namespace dustline {

class Font;

/// A text in its rectangle, shaped with its font (Play Bold unless it names another) and, for letters that the font
/// lacks such as Arabic, with DejaVu Sans; right-to-left text reads from the right. Give it the text as it is written:
/// it shapes and orders the letters itself. Unlike other graphics it lets the pointer through unless `raycastTarget`
/// is set.
class Label final : public Graphic, public SizeSource {
public:
    std::string text;
    std::shared_ptr<Font> font;  // null: the UI's font
    float fontSize = 32;         // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    /// Takes the largest size from `minSize` to `fontSize` at which the text fits its rectangle.
    bool bestFit = false;
    float minSize = 10;
    float lineSpacing = 1;
    /// A copy of the text beneath it, offset, in this colour; clear for none.
    Color shadowColor = kClear;
    Vec2 shadowOffset{2, -2};  // canvas units

    Label() { raycastTarget = false; }

    void Describe(Members& members) override;
    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    void Build(GraphicMesh& mesh) override;
    /// At `fontSize`, in canvas units: the width of its longest line unwrapped, and the height of its lines as they
    /// wrap in its rectangle's width.
    Vec2 PreferredSize() const override;
    /// The size it is drawn at after a best fit.
    float DrawnSize() const;
    /// Shown: visible, not empty, and on the screen inside its masks.
    bool Shown() const { return Visible() && !text.empty() && OnScreen(); }

private:
    struct Laid {
        std::string text;
        const Font* font = nullptr;
        float pixelSize = 0, wrapWidth = 0, lineSpacing = 0;
        TextBlock block;
    };
    /// What a best fit was worked out for, and its answer.
    struct Fit {
        std::string text;
        Vec2 room;
        float pixelsPerUnit = 0, fontSize = 0, minSize = 0, lineSpacing = 0;
        bool wrap = false;
        const Font* font = nullptr;
        float size = 0;

        bool Same(const Fit& o) const {
            return text == o.text && room == o.room && pixelsPerUnit == o.pixelsPerUnit && fontSize == o.fontSize &&
                   minSize == o.minSize && lineSpacing == o.lineSpacing && wrap == o.wrap && font == o.font;
        }
    };

    const TextBlock& LaidOut(float pixelSize, float wrapWidth) const;
    float FittedSize(float pixelsPerUnit) const;
    float FitInto(Vec2 room, float pixelsPerUnit) const;
    float PixelsPerUnit() const;
    const Font& UsedFont() const;

    // The last few layouts: the preferred size and the drawing each ask for their own.
    mutable std::array<Laid, 3> laid_;
    mutable std::size_t nextLaid_ = 0;
    mutable Fit fit_;
};

}  // namespace dustline

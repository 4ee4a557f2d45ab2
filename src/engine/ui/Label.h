#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutTree.h"
#include "engine/ui/TextLayout.h"

namespace dustline {

class Font;

/// A text in its rectangle, shaped with its font (Play Bold unless it names another) and, for letters that the font
/// lacks such as Arabic, with DejaVu Sans; right-to-left text reads from the right.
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

    Label() { raycastTarget = false; }

    void Describe(Members& members) override;
    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    void Build(GraphicMesh& mesh) override;
    /// Unwrapped, at `fontSize`, in canvas units.
    Vec2 PreferredSize() const override;
    /// The size it is drawn at after a best fit.
    float DrawnSize() const;
    /// Shown: visible and not empty.
    bool Shown() const { return Visible() && !text.empty(); }

private:
    struct Laid {
        std::string text;
        const Font* font = nullptr;
        float pixelSize = 0, wrapWidth = 0, lineSpacing = 0;
        TextBlock block;
    };
    const TextBlock& LaidOut(float pixelSize, float wrapWidth) const;
    float FittedSize(float pixelsPerUnit) const;
    float PixelsPerUnit() const;
    const Font& UsedFont() const;

    mutable Laid laid_;
};

}  // namespace dustline

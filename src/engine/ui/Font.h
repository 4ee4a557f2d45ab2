#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"

namespace dustline {

/// A TrueType font ("Fonts/Play-Bold", from "Fonts/Play-Bold.ttf"). What it lacks, such as Arabic letters, is drawn
/// from its fallback.
class Font final : public Asset {
public:
    static constexpr std::string_view kExtension = ".ttf";
    /// Raises an error that names the file when it is not a font.
    static std::shared_ptr<Font> Decode(const AssetFile& file);
    /// Play Bold, the UI's font, with DejaVu Sans behind it.
    static const std::shared_ptr<Font>& Default();
    /// DejaVu Sans, which covers Arabic.
    static const std::shared_ptr<Font>& Fallback();

    Font(std::string name, std::string bytes);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& FamilyName() const { return family_; }
    /// Whether it has a glyph for the character.
    bool Has(char32_t character) const;
    /// Where its missing glyphs come from; null for none.
    const std::shared_ptr<Font>& FallbackFont() const { return fallback_; }
    void SetFallback(std::shared_ptr<Font> fallback) { fallback_ = std::move(fallback); }

    /// The FreeType face, for the text layout.
    void* Face() const { return face_; }

private:
    std::string bytes_;  // FreeType reads the face from here for as long as it lives
    std::string family_;
    void* face_ = nullptr;
    std::shared_ptr<Font> fallback_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace dustline

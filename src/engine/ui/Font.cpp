/*
 * Opens fonts with FreeType from bytes in memory and links them to a fallback. Loaded assets come
 * through Decode, while the two shipped fonts are made on first use and kept for the run. The
 * faces all hang on one library, which is never shut down, so a font destroyed late still finds
 * it.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"

namespace dustline {
namespace {

/// One library for the process: it holds no state of a run, and faces may outlive a run in a cache.
FT_Library Library() {
    static const FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) throw Error("FreeType could not start");
        return made;
    }();
    return library;
}

constexpr std::string_view kSystemFonts = "/usr/share/fonts/truetype/";

/// From the content if the bake put it there, else from the system's fonts.
std::shared_ptr<Font> Shipped(std::string_view id, std::string_view systemPath) {
    if (Assets::Exists(id, Font::kExtension)) return Assets::Load<Font>(id);
    const std::string path = std::string(kSystemFonts) + std::string(systemPath);
    if (!Files::Exists(path)) throw Error("the font \"{}\" is neither in the content nor at {}", id, path);
    auto font = std::make_shared<Font>(std::string(id), Files::Read(path));
    font->SetAssetId(std::string(id));
    return font;
}

struct Defaults {
    std::shared_ptr<Font> fallback;
    std::shared_ptr<Font> main;
};
PerRun<Defaults> defaults;

}  // namespace

std::shared_ptr<Font> Font::Decode(const AssetFile& file) {
    auto font = std::make_shared<Font>(file.id, file.bytes);
    // DejaVu Sans is the fallback itself; without this test, loading it would ask for Fallback,
    // which would load it again, without end.
    if (font->FamilyName() != "DejaVu Sans") font->SetFallback(Fallback());
    return font;
}

const std::shared_ptr<Font>& Font::Fallback() {
    Defaults& d = *defaults;
    if (!d.fallback) d.fallback = Shipped("Fonts/DejaVuSans", "dejavu/DejaVuSans.ttf");
    return d.fallback;
}

const std::shared_ptr<Font>& Font::Default() {
    Defaults& d = *defaults;
    if (!d.main) {
        d.main = Shipped("Fonts/Play-Bold", "play/Play-Bold.ttf");
        // A copy from the content already got its fallback in Decode; one read from the system
        // path did not.
        if (!d.main->FallbackFont()) d.main->SetFallback(Fallback());
    }
    return d.main;
}

Font::Font(std::string name, std::string bytes) : bytes_(std::move(bytes)) {
    FT_Face face = nullptr;
    // FreeType does not copy the buffer, so it has to read the member, not the parameter.
    if (FT_New_Memory_Face(Library(), reinterpret_cast<const FT_Byte*>(bytes_.data()),
                           static_cast<FT_Long>(bytes_.size()), 0, &face) != 0)
        throw Error("{}: not a font that FreeType reads", name);
    face_ = face;
    family_ = face->family_name ? face->family_name : "";
    if (face->style_name && std::string_view(face->style_name) != "Regular")
        family_ += std::string(" ") + face->style_name;
    // Decode compares with the plain name, so the style must not stay in it.
    if (family_ == "DejaVu Sans Book") family_ = "DejaVu Sans";
}

Font::~Font() {
    // Runs before the members are destroyed, so the bytes are still there while FreeType closes
    // the face.
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

// Index 0 is FreeType's answer for a missing character; the fallback is not asked.
bool Font::Has(char32_t character) const { return FT_Get_Char_Index(static_cast<FT_Face>(face_), character) != 0; }

}  // namespace dustline

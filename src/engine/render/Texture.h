#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Color.h"

namespace dustline {

/// A picture in memory, RGBA with 8 bits a channel, its rows from the top. The renderer uploads it on first use and
/// again after each change.
class Texture final : public Asset {
public:
    static constexpr std::string_view kExtension = ".png";
    /// The widest and tallest picture that `Decode` takes: a few damaged bytes can claim any size.
    static constexpr int kMaxSide = 8192;
    /// Raises an error that names the file when it is not a picture, or a larger one.
    static std::shared_ptr<Texture> Decode(const AssetFile& file);
    /// `rgba` holds width × height × 4 bytes; anything else raises an error. Smooth pictures are filtered and
    /// mipmapped, the others drawn with sharp pixels.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                               bool smooth = true);
    /// One opaque white pixel, for what has no picture.
    static const std::shared_ptr<Texture>& White();

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Smooth() const { return smooth_; }
    /// Repeats beyond its edges (the default) or stretches its edge pixels.
    bool Repeats() const { return repeats_; }
    void SetRepeats(bool repeats);

    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    /// From the lower left, as the screen counts.
    Color PixelAt(int x, int y) const;
    /// Replaces a block of pixels, `rgba` rows from the top; the block must lie inside the picture.
    void Update(int x, int y, int width, int height, const std::uint8_t* rgba);

    /// Changes with every `Update`; the renderer sends only the blocks that changed since it last looked.
    std::uint32_t Revision() const { return revision_; }
    /// The pixels that changed since `TakeChanges` was last called: {x, y from the top, width, height}.
    struct Block {
        int x = 0, y = 0, width = 0, height = 0;
        bool Empty() const { return width <= 0 || height <= 0; }
    };
    Block TakeChanges() const;

    // What the renderer made of it.
    mutable std::shared_ptr<void> renderCache;

    Texture(int width, int height, std::vector<std::uint8_t> rgba, bool smooth);

private:
    int width_ = 0;
    int height_ = 0;
    bool smooth_ = true;
    bool repeats_ = true;
    std::vector<std::uint8_t> pixels_;
    std::uint32_t revision_ = 0;
    mutable Block changed_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace dustline

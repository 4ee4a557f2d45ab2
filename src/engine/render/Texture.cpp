/*
 * Holds pictures as RGBA bytes, decodes them from files and records what changes. `Decode` and
 * `FromPixels` both end in the constructor, which checks the byte count, so the other methods can
 * index the pixels without checking it again. `Update` widens one changed rectangle and raises the
 * revision; a reader that sees a new revision calls `TakeChanges` to learn which block to fetch
 * and to start a new one.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace dustline {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, bool smooth)
    : width_(width), height_(height), smooth_(smooth), pixels_(std::move(rgba)) {
    // Tests `pixels_`, since `rgba` has been moved from by now. A picture of 2×3 needs 24 bytes.
    if (width <= 0 || height <= 0 || pixels_.size() != std::size_t(width) * std::size_t(height) * 4)
        throw Error("a picture of {}×{} needs {} bytes, not {}", width, height, std::max(width * height * 4, 0),
                    pixels_.size());
}

std::shared_ptr<Texture> Texture::Decode(const AssetFile& file) {
    int width = 0, height = 0, channels = 0;
    const auto* bytes = reinterpret_cast<const stbi_uc*>(file.bytes.data());
    const auto size = static_cast<int>(file.bytes.size());
    // The header alone, before the decoder reserves what it claims.
    if (stbi_info_from_memory(bytes, size, &width, &height, &channels) && (width > kMaxSide || height > kMaxSide))
        throw Error("{}{} is a picture of {}×{}, larger than the {}×{} that can be read", file.id, kExtension, width,
                    height, kMaxSide, kMaxSide);
    // The final 4 asks for RGBA whatever the file holds, while `channels` receives the file's own
    // count. A header that could not be read above fails here, with the decoder's reason.
    stbi_uc* decoded = stbi_load_from_memory(bytes, size, &width, &height, &channels, 4);
    if (!decoded) throw Error("{}{} is not a picture that can be read: {}", file.id, kExtension, stbi_failure_reason());
    std::vector<std::uint8_t> pixels(decoded, decoded + std::size_t(width) * std::size_t(height) * 4);
    stbi_image_free(decoded);
    auto texture = std::make_shared<Texture>(width, height, std::move(pixels), true);
    texture->SetAssetId(file.id);
    return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba, bool smooth) {
    return std::make_shared<Texture>(width, height, std::move(rgba), smooth);
}

const std::shared_ptr<Texture>& Texture::White() {
    static const auto white = FromPixels(1, 1, {255, 255, 255, 255}, false);
    return white;
}

void Texture::SetRepeats(bool repeats) {
    if (repeats_ == repeats) return;
    repeats_ = repeats;
    // No block is marked, so a new revision can come with an empty `TakeChanges`.
    ++revision_;
}

Color Texture::PixelAt(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Rows are stored from the top but `y` counts from the bottom: in a picture 4 high, `y` 0
    // reads row 3. Coordinates outside give the nearest edge pixel, even when the picture repeats.
    const std::uint8_t* p = &pixels_[(std::size_t(height_ - 1 - y) * std::size_t(width_) + std::size_t(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::Update(int x, int y, int width, int height, const std::uint8_t* rgba) {
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > width_ || y + height > height_)
        throw Error("a block at ({}, {}) of {}×{} lies outside a picture of {}×{}", x, y, width, height, width_,
                    height_);
    if (width == 0 || height == 0) return;
    for (int row = 0; row < height; ++row) {
        std::copy_n(rgba + std::size_t(row) * std::size_t(width) * 4, std::size_t(width) * 4,
                    &pixels_[(std::size_t(y + row) * std::size_t(width_) + std::size_t(x)) * 4]);
    }
    // An empty rectangle must be replaced, not joined, or its zero origin would stretch the block
    // to the corner.
    if (changed_.Empty()) {
        changed_ = {x, y, width, height};
    } else {
        // Both far edges are taken before `x` and `y` move. Joining {0, 0, 2, 2} with {5, 5, 1, 1}
        // gives {0, 0, 6, 6}.
        const int right = std::max(changed_.x + changed_.width, x + width);
        const int bottom = std::max(changed_.y + changed_.height, y + height);
        changed_.x = std::min(changed_.x, x);
        changed_.y = std::min(changed_.y, y);
        changed_.width = right - changed_.x;
        changed_.height = bottom - changed_.y;
    }
    ++revision_;
}

Texture::Block Texture::TakeChanges() const {
    const Block block = changed_;
    // Clearing means that a block is handed out once: a second reader would get nothing.
    changed_ = {};
    return block;
}

}  // namespace dustline

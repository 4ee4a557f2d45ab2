/*
 * Hands out pictures of what the renderer drew and turns them into PNG files. Reading and drawing
 * are passed on to Render::Internal. SavePng encodes the whole picture in memory before it calls
 * Files::Replace, so a picture that cannot be encoded raises its error before the file is touched.
 */
#include "engine/render/Capture.h"

#include <stb_image_write.h>

#include <algorithm>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/RenderInternal.h"

namespace dustline {

Color Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw Error("({}, {}) lies outside a picture of {}×{}", x, y, width, height);
    // Rows are stored from the top while y counts from the bottom: in a 4×3 picture, (1, 0) is
    // pixel 2 * 4 + 1 = 9, at byte 36.
    const std::uint8_t* p = &rgba[(std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

namespace Capture {

Picture ReadFrame() { return Render::Internal::ReadFrame(); }

Picture RenderCamera(Camera& camera, int width, int height) {
    return Render::Internal::DrawCameraAlone(camera, width, height);
}

std::string EncodePng(const Picture& picture) {
    // The encoder gets a bare pointer and trusts the size, so a short buffer would be read past
    // its end.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != std::size_t(picture.width) * std::size_t(picture.height) * 4)
        throw Error("a picture of {}×{} with {} bytes cannot be encoded", picture.width, picture.height,
                    picture.rgba.size());
    std::string bytes;
    // The encoder may deliver its output in several pieces, so each is appended.
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), std::size_t(size));
    };
    if (!stbi_write_png_to_func(append, &bytes, picture.width, picture.height, 4, picture.rgba.data(),
                                picture.width * 4))
        throw Error("the picture could not be encoded as PNG");
    return bytes;
}

void SavePng(const Picture& picture, const std::string& path) { Files::Replace(path, EncodePng(picture)); }

void SaveFrame(const std::string& path) { SavePng(ReadFrame(), path); }

}  // namespace Capture
}  // namespace dustline

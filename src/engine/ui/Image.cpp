/*
 * Builds the mesh of a picture: whole, cut into nine parts, or filled up to an amount. Build takes
 * the layout's rectangle and shrinks it to the picture's shape first if asked, so that a fill
 * covers the fitted picture and not the empty bands beside it. In a fill, position and uv are cut
 * alike, which keeps the picture in place while the amount changes.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Members.h"
#include "engine/ui/RectLayout.h"

namespace dustline {
namespace {

const Registered<Image> kImage;

constexpr float kRadialStep = 10;  // degrees between the points of a radial fill's edge

/// The uv at a point of `rect`, with `uv` spread over it.
Vec2 UvAt(Vec2 point, Rect rect, Rect uv) {
    // The floor keeps a rectangle without width or height from dividing by 0.
    const Vec2 size = glm::max(rect.Size(), Vec2(1e-6f));
    return uv.min + (point - rect.min) / size * uv.Size();
}

// Cuts by fractions of each side: 0 to 100, cut from 0.25 to 1, leaves 25 to 100. It serves
// positions and uvs alike.
Rect Part(Rect rect, float x0, float x1, float y0, float y1) {
    return {{LerpUnclamped(rect.min.x, rect.max.x, x0), LerpUnclamped(rect.min.y, rect.max.y, y0)},
            {LerpUnclamped(rect.min.x, rect.max.x, x1), LerpUnclamped(rect.min.y, rect.max.y, y1)}};
}

// The border counts picture pixels as left, bottom, right, top; pixelsPerUnit turns them into
// canvas units.
void AddSliced(GraphicMesh& mesh, Rect rect, Rect uv, Vec4 border, Vec2 pictureSize, float pixelsPerUnit, Color color) {
    // Corners in canvas units, shrunk together when the rectangle is too small for them.
    Vec4 edge = border / std::max(pixelsPerUnit, 1e-6f);
    const Vec2 size = rect.Size();
    // With a width of 30 and two edges of 20 the factor is 0.75: both become 15, and the middle
    // column is left empty and skipped.
    const float shrinkX = edge.x + edge.z > size.x ? size.x / (edge.x + edge.z) : 1;
    const float shrinkY = edge.y + edge.w > size.y ? size.y / (edge.y + edge.w) : 1;
    edge *= Vec4(shrinkX, shrinkY, shrinkX, shrinkY);
    // Taken from the full border, not the shrunk edge, so a squeezed corner still shows its whole
    // picture.
    const Vec4 uvEdge = border / Vec4(pictureSize, pictureSize);
    const float xs[4] = {rect.min.x, rect.min.x + edge.x, rect.max.x - edge.z, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + edge.y, rect.max.y - edge.w, rect.max.y};
    const float us[4] = {uv.min.x, uv.min.x + uvEdge.x, uv.max.x - uvEdge.z, uv.max.x};
    const float vs[4] = {uv.min.y, uv.min.y + uvEdge.y, uv.max.y - uvEdge.w, uv.max.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (xs[column + 1] - xs[column] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            mesh.AddQuad(Rect{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}},
                         Rect{{us[column], vs[row]}, {us[column + 1], vs[row + 1]}}, color);
        }
    }
}

/// Where a line from the middle, at `degrees` clockwise from up, leaves the rectangle.
Vec2 EdgeAt(Rect rect, float degrees) {
    const Vec2 centre = rect.Center();
    const Vec2 half = rect.Size() * 0.5f;
    const Vec2 direction(std::sin(Radians(degrees)), std::cos(Radians(degrees)));
    // The distance along the line to a side, infinite when the line runs parallel to it; the
    // nearer side wins. In a rectangle of 100 by 50, 90 degrees gives 50 for x and infinity for y.
    const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : INFINITY;
    const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : INFINITY;
    return centre + direction * std::min(tx, ty);
}

// A fan of triangles around the middle, clockwise from the top unless reversed.
void AddRadial(GraphicMesh& mesh, Rect rect, Rect uv, float amount, bool reversed, Color color) {
    const float sweep = 360 * Clamp01(amount);
    if (sweep <= 0) return;
    std::vector<float> angles;
    for (float angle = 0; angle < sweep; angle += kRadialStep) angles.push_back(angle);
    // The corners, so that the edge follows the rectangle exactly.
    const Vec2 half = rect.Size() * 0.5f;
    // Measured from up: 45 degrees for a square, about 63 when it is twice as wide as high.
    const float corner = Degrees(std::atan2(half.x, half.y));
    for (const float at : {corner, 180 - corner, 180 + corner, 360 - corner}) {
        if (at < sweep) angles.push_back(at);
    }
    angles.push_back(sweep);
    // The fan joins neighbours, so the corners must sit among the steps in order. A corner equal
    // to a step only adds a triangle without area.
    std::sort(angles.begin(), angles.end());

    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    const Vec2 centre = rect.Center();
    mesh.vertices.push_back({centre, UvAt(centre, rect, uv), color});
    for (const float angle : angles) {
        Vec2 point = EdgeAt(rect, angle);
        // Mirrored before its uv is read, so the fill runs the other way round but the picture is
        // not flipped.
        if (reversed) point.x = 2 * centre.x - point.x;
        mesh.vertices.push_back({point, UvAt(point, rect, uv), color});
    }
    // 11 angles make 10 triangles. A full sweep closes because 0 and 360 are both in the list.
    for (std::uint32_t i = 1; i < angles.size(); ++i) {
        for (const std::uint32_t index : {first, first + i, first + i + 1}) mesh.indices.push_back(index);
    }
}

}  // namespace

void Image::Describe(Members& members) {
    Graphic::Describe(members);
    members.Field("sprite", sprite);
    members.Field("uvMin", uvRect.min);
    members.Field("uvMax", uvRect.max);
    members.Field("type", type);
    members.Field("border", border);
    members.Field("pixelsPerUnit", pixelsPerUnit);
    members.Field("fillMethod", fillMethod);
    members.Field("fillAmount", fillAmount);
    members.Field("fillReversed", fillReversed);
    members.Field("preserveAspect", preserveAspect);
}

Vec2 Image::NativeSize() const {
    if (!sprite) return Vec2(0);
    return Vec2(static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())) * uvRect.Size();
}

void Image::Build(GraphicMesh& mesh) {
    Rect rect = Layout().LocalRect();
    const Color drawn = DrawnColor();
    // A picture on the UI stretches its edge pixels: repeating would filter the far edge into this one.
    if (sprite && sprite->Repeats()) sprite->SetRepeats(false);
    mesh.texture = sprite;
    const Vec2 native = NativeSize();
    if (preserveAspect && native.x > 0 && native.y > 0 && type != ImageType::Sliced) {
        const Vec2 size = rect.Size();
        // The smaller ratio fits both ways: 200 by 100 in a square of 100 gives 0.5, so 100 by 50
        // in the middle.
        const float scale = std::min(size.x / native.x, size.y / native.y);
        const Vec2 fitted = native * scale;
        const Vec2 centre = rect.Center();
        rect = {centre - fitted * 0.5f, centre + fitted * 0.5f};
    }
    switch (type) {
        case ImageType::Simple: mesh.AddQuad(rect, uvRect, drawn); break;
        case ImageType::Sliced:
            // A native size above 0 also proves that there is a sprite, which the sliced call
            // dereferences.
            if (native.x > 0 && native.y > 0 && border != Vec4(0)) {
                AddSliced(mesh, rect, uvRect, border, Vec2(sprite->Width(), sprite->Height()), pixelsPerUnit, drawn);
            } else {
                mesh.AddQuad(rect, uvRect, drawn);
            }
            break;
        case ImageType::Filled: {
            const float amount = Clamp01(fillAmount);
            if (fillMethod == FillMethod::Radial) {
                AddRadial(mesh, rect, uvRect, amount, fillReversed, drawn);
                break;
            }
            const bool across = fillMethod == FillMethod::Horizontal;
            // Reversed fills from the far end: an amount of 0.25 covers 0.75 to 1.
            const float from = fillReversed ? 1 - amount : 0;
            const float to = fillReversed ? 1 : amount;
            if (amount <= 0) break;
            const Rect part = across ? Part(rect, from, to, 0, 1) : Part(rect, 0, 1, from, to);
            const Rect partUv = across ? Part(uvRect, from, to, 0, 1) : Part(uvRect, 0, 1, from, to);
            mesh.AddQuad(part, partUv, drawn);
            break;
        }
    }
}

}  // namespace dustline

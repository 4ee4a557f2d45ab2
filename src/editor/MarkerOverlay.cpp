/*
 * Each late update projects the level's marker lines through the main camera into one overlay list
 * of screen quads and submits it. DrawMarkers draws through ScreenLines, whose Line appends four
 * vertices and six indices to the list it was given. Without a main camera, or when no line is
 * left to show, nothing is submitted.
 */
#include "editor/MarkerOverlay.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/scene/Members.h"
#include "level/markers/Markers.h"

namespace dustline {
namespace {

const Registered<MarkerOverlay> kMarkerOverlay;

/// Marker lines as thin quads on the screen. A line with an end behind the camera is left out.
class ScreenLines final : public MarkerCanvas {
public:
    ScreenLines(const Camera& camera, float width, OverlayList& list)
        : camera_(camera), half_(width / 2), list_(list) {}

    void Line(Vec3 from, Vec3 to, Color color) override {
        const Vec3 a = camera_.WorldToScreenPoint(from), b = camera_.WorldToScreenPoint(to);
        if (a.z <= kNear || b.z <= kNear) return;
        Vec2 along(b.x - a.x, b.y - a.y);
        const float length = std::sqrt(along.x * along.x + along.y * along.y);
        // A line seen end on is a dot.
        along = length > 1e-3f ? along / length : Vec2(1, 0);
        const Vec2 side = Vec2(-along.y, along.x) * half_;
        // Both ends are pushed out by half the width: a line from (10, 10) to (110, 10) at width 2
        // covers (9, 9) to (111, 11).
        const Vec2 start = Vec2(a.x, a.y) - along * half_, end = Vec2(b.x, b.y) + along * half_;
        // Indices count from the start of the shared list, so a quad offsets its own by the
        // vertices already there.
        const auto first = static_cast<std::uint32_t>(list_.vertices.size());
        for (const Vec2& corner : {start - side, start + side, end + side, end - side})
            list_.vertices.push_back({corner, Vec2(0), color});
        for (const std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(first + index);
    }

private:
    static constexpr float kNear = 0.05f;  // m in front of the camera
    const Camera& camera_;
    float half_;
    OverlayList& list_;
};

}  // namespace

void MarkerOverlay::OnLateUpdate() {
    Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    OverlayList list = Render::RecycledOverlay();
    list.Clear();
    ScreenLines lines(*camera, lineWidth, list);
    DrawMarkers(lines);
    if (list.indices.empty()) return;
    // One batch spans the whole index list, with a rectangle that reaches far beyond the screen.
    list.batches.push_back(
        {nullptr, {{-1e9f, -1e9f}, {1e9f, 1e9f}}, 0, static_cast<std::uint32_t>(list.indices.size())});
    Render::SubmitOverlay(sortOrder, std::move(list));
}

void MarkerOverlay::Describe(Members& members) {
    members.Field("lineWidth", lineWidth);
    members.Field("sortOrder", sortOrder);
}

}  // namespace dustline

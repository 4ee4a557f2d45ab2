/*
 * Draws the editor's markers as plain line segments. `DrawMarkers` finds the markers in the loaded
 * scenes and lets each one draw itself on the canvas it is given. Boxes, spheres, rays and arrow
 * heads all come down to the canvas's one virtual call, `Line`, so a new canvas has to implement
 * nothing else.
 */
#include "level/markers/Markers.h"

#include <cmath>

#include "driving/level/LevelView.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

namespace dustline {
namespace {

const Registered<CheckPointGizmo> kCheckPointGizmo;
const Registered<StartPointGizmo> kStartPointGizmo;
const Registered<FinishPointGizmo> kFinishPointGizmo;
const Registered<RampGizmo> kRampGizmo;
const Registered<RoadConnectionGizmo> kRoadConnectionGizmo;
const Registered<DrawNormals> kDrawNormals;
const Registered<Line> kLine;
const Registered<StartLineValueSetter> kStartLineValueSetter;

constexpr int kCircleSegments = 24;

/// `forward` turned by `degrees` about the up axis of a frame that looks along it.
Vec3 Turned(Vec3 forward, float degrees) { return LookRotation(forward) * (AngleAxis(degrees, kUp) * kForward); }

/// Two rays from `tip`, `angle` degrees to either side of straight back.
void ArrowHead(MarkerCanvas& canvas, Vec3 tip, Vec3 forward, float angle, float length, Color color) {
    // An angle of 30 turns the two rays by 210 and 150 degrees from forward, so both run backwards
    // from the tip, one on each side.
    canvas.Ray(tip, Turned(forward, 180 + angle) * length, color);
    canvas.Ray(tip, Turned(forward, 180 - angle) * length, color);
}

// The head sits 0.4 m back along the world's z axis, whichever way the object faces.
void PointArrow(MarkerCanvas& canvas, const Transform& transform, Color color) {
    const Vec3 forward = transform.Forward();
    // For an object at the origin, a forward of (0, 0, 1) puts the tip at z = 0.6, and a forward
    // of (0, 0, -1) puts it at z = -1.4.
    ArrowHead(canvas, transform.Position() - Vec3(0, 0, 0.4f) + forward, forward, 30, 1.4f, color);
}

}  // namespace

void MarkerCanvas::WireBox(Vec3 centre, Vec3 size, Color color) {
    const Vec3 half = size * 0.5f;
    // The bits of `i` choose the side on each axis: 1 for x, 2 for y, 4 for z. Corner 5 is 4 + 1,
    // so it lies at +x, -y, +z.
    auto corner = [&](int i) {
        return centre + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    };
    for (int i = 0; i < 8; ++i) {
        for (int bit : {1, 2, 4}) {
            // An edge joins two corners that differ in one bit, and it is drawn from the corner
            // where that bit is clear. Corner 0 thus starts three edges and corner 7 none, which
            // gives each of the twelve edges once.
            if (!(i & bit)) Line(corner(i), corner(i | bit), color);
        }
    }
}

void MarkerCanvas::WireSphere(Vec3 centre, float radius, Color color) {
    const Vec3 axes[3][2] = {{kRight, kUp}, {kUp, kForward}, {kForward, kRight}};
    for (const auto& pair : axes) {
        const Vec3 &a = pair[0], &b = pair[1];
        for (int i = 0; i < kCircleSegments; ++i) {
            auto at = [&](int k) {
                // With 24 segments each step is 15 degrees. The last segment ends at k = 24, a
                // full turn, which closes the circle.
                const float angle = 2 * kPi * float(k) / kCircleSegments;
                return centre + (a * std::cos(angle) + b * std::sin(angle)) * radius;
            };
            Line(at(i), at(i + 1), color);
        }
    }
}

void DrawMarkers(MarkerCanvas& canvas) {
    for (const Ref<Marker>& marker : Scenes::FindComponents<Marker>()) marker->DrawMarker(canvas);
}

// The box takes no rotation and stays along the world axes when the object turns, so only the
// arrow head shows the facing.
void CheckPointGizmo::DrawMarker(MarkerCanvas& canvas) const {
    canvas.WireBox(GetTransform().Position(), Vec3(4, 2, 2), kYellow);
    PointArrow(canvas, GetTransform(), kYellow);
}

void StartPointGizmo::DrawMarker(MarkerCanvas& canvas) const {
    canvas.WireBox(GetTransform().Position(), Vec3(4, 0, 2), kGreen);
    PointArrow(canvas, GetTransform(), kGreen);
}

void FinishPointGizmo::DrawMarker(MarkerCanvas& canvas) const {
    canvas.WireBox(GetTransform().Position(), Vec3(4, 0, 2), kRed);
}

// The radius is `size` as it stands; the object's own scale is not applied.
void RampGizmo::DrawMarker(MarkerCanvas& canvas) const { canvas.WireSphere(GetTransform().Position(), size, color); }

void RampGizmo::Describe(Members& members) {
    members.Field("color", color);
    members.Field("size", size);
}

void RoadConnectionGizmo::DrawMarker(MarkerCanvas& canvas) const {
    const Vec3 forward = GetTransform().Forward();
    const Vec3 from = GetTransform().Position();
    canvas.Ray(from, forward * arrowHeadLength, kGreen);
    // With the defaults the tip is 0.2 m ahead, and the head's rays, also 0.2 m long, end about
    // 0.03 m ahead of the object, since 0.2 - 0.2 * cos 30° is 0.027.
    ArrowHead(canvas, from + forward * arrowHeadLength, forward, arrowHeadAngle, arrowHeadLength, kGreen);
}

void RoadConnectionGizmo::Describe(Members& members) {
    members.Field("arrowHeadAngle", arrowHeadAngle);
    members.Field("arrowHeadLength", arrowHeadLength);
}

void StartLineValueSetter::Describe(Members& members) {
    members.Field("yRotSlider", yRotSlider);
    members.Field("yPosSlider", yPosSlider);
    members.Field("zPosSlider", zPosSlider);
    members.Field("xPosSlider", xPosSlider);
    members.Field("startLineRotationXValueInputField", startLineRotationXValueInputField);
    members.Field("startLinePositionZValueInputField", startLinePositionZValueInputField);
    members.Field("startLineRotationYValueInputField", startLineRotationYValueInputField);
    members.Field("startPosition", startPosition);
    members.Field("levelV", levelV);
}

void Line::Describe(Members& members) {
    members.Field("p0", p0);
    members.Field("p1", p1);
}

}  // namespace dustline

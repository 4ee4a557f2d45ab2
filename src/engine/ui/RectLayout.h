#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace dustline {

class Canvas;

/// The rectangle of a UI object, placed against its parent's rectangle. Every UI object has one. Units are the
/// canvas's: the screen's pixels divided by the canvas's scale.
///
/// The anchors are fractions of the parent's rectangle, from its lower left: equal anchors pin a point, different ones
/// stretch the rectangle with the parent. `anchoredPosition` is where the pivot lies from the point between the
/// anchors; `sizeDelta` is the size beyond what the anchors span. The layout writes the transform's local x and y, so
/// move a UI object through these fields, not its transform; its rotation and scale apply about the pivot.
class RectLayout final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    void Describe(Members& members) override;
    void OnFieldsChanged() override { Apply(); }

    /// In its own space, whose origin is the pivot.
    Rect LocalRect() const;
    Vec2 Size() const { return LocalRect().Size(); }
    /// Keeps the anchors and the pivot.
    void SetSize(Vec2 size);
    /// Pins both anchors (and the pivot) to one point of the parent, keeping its size and place on the screen.
    void SetAnchors(Vec2 anchor);

    /// The corners on the screen, in pixels from the lower left: lower left, upper left, upper right, lower right.
    std::array<Vec2, 4> ScreenCorners() const;
    /// The smallest screen rectangle around the corners.
    Rect ScreenRect() const;
    /// Where the pivot lies on the screen.
    Vec2 ScreenPosition() const;
    /// The point in its own space under a screen point; false when the screen point misses its plane.
    bool ScreenToLocal(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    /// The nearest canvas at or above it; null when it has none.
    Canvas* GetCanvas() const;
    /// Writes the transform's local position from the fields. The UI does this for every object each frame.
    void Apply();

protected:
    void OnCreate() override { Apply(); }
};

/// The rectangle of an object's parent: its RectLayout's, or, for a canvas, the screen's in canvas units. A parent
/// inside a canvas without a RectLayout passes on its own parent's.
Rect ParentRect(const SceneObject& object);

}  // namespace dustline

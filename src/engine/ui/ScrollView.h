#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutTree.h"
#include "engine/ui/PointerEvents.h"

namespace dustline {

class RectLayout;

/// Moves its content, a child of the viewport, by drags and the wheel, and keeps it covering the viewport. Put a
/// RectMask on the viewport to clip the content, and a graphic on this object to catch drags between the items.
class ScrollView final : public Component, public DragReceiver, public ScrollReceiver, public LayoutStep {
public:
    Ref<RectLayout> content;
    /// Empty: its own rectangle.
    Ref<RectLayout> viewport;
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40;  // canvas units a wheel notch
    /// A flicked list glides on after the finger lifts, keeping this share of its speed after a second.
    float deceleration = 0.135f;

    void Describe(Members& members) override;

    /// 0 at the top (or the left end), 1 at the bottom (or the right end).
    Vec2 ScrollPosition() const;
    void SetScrollPosition(Vec2 position);

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;
    void Arrange() override { KeepInside(); }

private:
    RectLayout* View() const;
    /// How far the content can move beyond its rest, along each axis.
    Vec2 Travel() const;
    /// The content's move along the axes that scroll, kept inside; the part of `shift` that it could not make.
    Vec2 MoveContent(Vec2 shift);
    void KeepInside();
    void OnUpdate() override;

    Vec2 dragStartContent_;
    Vec2 dragStartPointer_;
    Vec2 velocity_;  // canvas units a second
    bool dragging_ = false;
};

}  // namespace dustline

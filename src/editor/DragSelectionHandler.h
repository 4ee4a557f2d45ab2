#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace dustline {

class CanvasGroup;
class RectLayout;

/// The box selection: with LeftControl and LeftShift held, a drag over the view draws a box, and every item whose
/// origin lies inside it on the screen joins the multi-selection. It lies beneath the editor's buttons and takes
/// the pointer only while both keys are held, so that clicks and drags otherwise reach the view.
class DragSelectionHandler final : public Component, public DragReceiver, public PointerClickReceiver {
public:
    /// The box shown while dragging, on a canvas whose units are the screen's pixels.
    Ref<RectLayout> selectionBoxImage;
    /// What makes this element catch the pointer while both keys are held.
    Ref<CanvasGroup> group;
    Vec2 startPosition{0};
    Rect selectionRect{{0, 0}, {0, 0}};

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnPointerClick(PointerEvent&) override {}

    void Describe(Members& members) override;

private:
    void OnUpdate() override;
    void ShowBox(bool shown);
};

}  // namespace dustline

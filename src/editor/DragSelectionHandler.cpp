#include "editor/DragSelectionHandler.h"

#include <algorithm>
#include <vector>

#include "editor/ItemOriginComponent.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectLayout.h"

namespace dustline {
namespace {

const Registered<DragSelectionHandler> kDragSelectionHandler;

bool BothHeld() { return Input::KeyHeld(Key::LeftControl) && Input::KeyHeld(Key::LeftShift); }

}  // namespace

void DragSelectionHandler::OnUpdate() {
    if (group) group->blocksRaycasts = BothHeld();
}

void DragSelectionHandler::ShowBox(bool shown) {
    if (selectionBoxImage) selectionBoxImage->Owner().SetActive(shown);
}

void DragSelectionHandler::OnBeginDrag(PointerEvent& event) {
    if (!BothHeld()) return;
    ItemOriginComponent::DeSelectAll();
    ShowBox(true);
    // The box starts where the press was, not where the pointer had moved to by the time the drag was told apart.
    startPosition = event.pressPosition;
    selectionRect = Rect{{0, 0}, {0, 0}};
    if (selectionBoxImage) {
        selectionBoxImage->anchoredPosition = startPosition;
        selectionBoxImage->sizeDelta = Vec2(0);
    }
}

void DragSelectionHandler::OnDrag(PointerEvent& event) {
    if (!BothHeld()) {
        ShowBox(false);
        return;
    }
    // Whichever way the box is drawn, it is the same box.
    selectionRect = Rect{glm::min(startPosition, event.position), glm::max(startPosition, event.position)};
    if (selectionBoxImage) {
        selectionBoxImage->anchoredPosition = selectionRect.min;
        selectionBoxImage->sizeDelta = selectionRect.Size();
    }
}

void DragSelectionHandler::OnEndDrag(PointerEvent&) {
    if (!BothHeld()) return;
    ShowBox(false);
    Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    // Only the screen's x and y count: an item behind the camera whose point falls in the box is chosen too.
    for (const Ref<ItemOriginComponent>& item : std::vector(ItemOriginComponent::AllMySelectables())) {
        if (!item) continue;
        const Vec3 point = camera->WorldToScreenPoint(item->GetTransform().Position());
        const Vec2 at(point.x, point.y);
        if (at.x >= selectionRect.min.x && at.x <= selectionRect.max.x && at.y >= selectionRect.min.y &&
            at.y <= selectionRect.max.y)
            item->OnSelect();
    }
}

void DragSelectionHandler::Describe(Members& members) {
    members.Field("selectionBoxImage", selectionBoxImage);
    members.Field("group", group);
}

}  // namespace dustline

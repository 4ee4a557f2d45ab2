#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace dustline {

class SceneObject;

/// The UI's event system: which element lies under each pointer, and what it is told. Where no UI element lies under
/// a pointer, its events go to the object whose collider the main camera shows there.
namespace Ui {

/// Pixels that a pointer moves from its press before a drag begins.
inline constexpr float kDragThreshold = 10;

/// The objects whose graphics catch the pointer at a screen point, the topmost first.
std::vector<Ref<SceneObject>> RaycastAll(Vec2 screen);
/// The topmost of them; empty when there is none.
Ref<SceneObject> Raycast(Vec2 screen);
/// Whether a UI element lies under the pointer: the finger of that id, or the mouse for 0 (pressed or not).
bool PointerOverUi(int pointerId = 0);
/// Where a tap would reach the object or something inside it: the middle of its rectangle, when that lies on the
/// screen and nothing covers it there. None for an object that is hidden, off screen or covered.
std::optional<Vec2> TapPoint(const SceneObject& object);

/// The selected element: the last one pressed that can be selected, such as a text field.
Ref<SceneObject> Selected();
/// Deselects the one before; empty selects nothing.
void SetSelected(Ref<SceneObject> object);

/// Lays out every canvas now, as the UI does before its input and before drawing.
void Layout();

// For the engine's loop.
/// Lays out the canvases and sends this frame's pointer events.
void ProcessInput();
/// Lays out the canvases again and hands them to the renderer.
void Draw();

}  // namespace Ui
}  // namespace dustline

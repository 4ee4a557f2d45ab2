/*
 * Lays out the canvases, finds what lies under a screen point and turns touches and scrolling into
 * events for components. A frame's input starts with the layout, because hit tests read the
 * rectangles that it sets; then come the pointer events, then the scroll. Hit tests walk the
 * collected graphics backwards, from the last drawn to the first, and fall back to colliders in
 * the world. Between frames the per-run state remembers what each touch hovers, presses and drags,
 * and which object is selected.
 */
#include "engine/ui/Ui.h"

#include <algorithm>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutTree.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"

namespace dustline {
namespace {

// The clip that a canvas starts with, wide enough to cut nothing off until a mask narrows it.
constexpr Rect kEverywhere{{-1e9f, -1e9f}, {1e9f, 1e9f}};

/// Empty, with no size, when they do not overlap.
Rect Intersect(Rect a, Rect b) {
    const Vec2 low = glm::max(a.min, b.min);
    // Keeps the upper corner from falling below the lower: spans 0 to 10 and 20 to 30 give low 20
    // and high max(20, 10) = 20, which is size 0 and not -10.
    return {low, glm::max(low, glm::min(a.max, b.max))};
}

bool Inside(Rect rect, Vec2 point) {
    return point.x >= rect.min.x && point.x <= rect.max.x && point.y >= rect.min.y && point.y <= rect.max.y;
}

// A canvas that is disabled or not separate does not stop the walk: its graphics are collected
// with those of the canvas around it.
bool IsSeparateCanvas(const SceneObject& object) {
    const Ref<Canvas> canvas = object.Get<Canvas>();
    return canvas && canvas->Enabled() && canvas->Separate();
}

// Adds parents before their children and siblings in order, so that later entries lie over earlier
// ones; both drawing and hit testing rely on this. `top` lets the starting canvas through, which
// would otherwise be skipped as a separate one.
void CollectGraphics(SceneObject& object, Rect clip, bool top, std::vector<DrawnGraphic>& out) {
    if (!object.Active() || (!top && IsSeparateCanvas(object))) return;
    const Ref<RectLayout> layout = object.Get<RectLayout>();
    for (const auto& component : object.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->Running())
            out.push_back({graphic, clip});
    }
    // Narrowed after the object's own graphics were added, so a mask clips its descendants and not
    // itself. The clip is passed by value, which leaves siblings unaffected.
    if (const Ref<RectMask> mask = object.Get<RectMask>(); mask && mask->Enabled() && layout)
        clip = Intersect(clip, layout->ScreenRect());
    for (Transform* child : object.GetTransform().Children()) CollectGraphics(child->Owner(), clip, false, out);
}

// Finishes an object before its children: all its FitSize steps, then its rectangle, then all its
// Arrange steps. The children thus apply their rectangles after their parent has arranged them. An
// inactive object ends the walk for its whole subtree.
void LayOut(SceneObject& object) {
    if (!object.Active()) return;
    const auto steps = [&](auto call) {
        for (const auto& component : object.Components()) {
            if (auto* step = dynamic_cast<LayoutStep*>(component.get()); step && component->Running()) call(*step);
        }
    };
    steps([](LayoutStep& step) { step.FitSize(); });
    if (const Ref<RectLayout> layout = object.Get<RectLayout>()) layout->Apply();
    steps([](LayoutStep& step) { step.Arrange(); });
    for (Transform* child : object.GetTransform().Children()) LayOut(child->Owner());
}

/// Each pointer's part in the events.
struct Pointer {
    Vec2 pressPosition;
    Vec2 position;
    Ref<SceneObject> hovered;
    // What took the press, or failing that what would take the click; emptied when another
    // object's drag takes over.
    Ref<SceneObject> pressed;
    // Found at the press, but it hears nothing until `dragging` is set.
    Ref<SceneObject> dragged;
    bool dragging = false;
    bool eligibleForClick = false;
};

// Pointers are keyed by touch id and live from the press to the release; the selection outlives
// them.
struct State {
    std::map<int, Pointer> pointers;
    Ref<SceneObject> selected;
};

PerRun<State> state;

/// Calls `call` on every running receiver of that kind on the object; false when it has none.
/// Nothing that a suspension holds still hears the pointer.
bool Hears(const Component& component) { return component.Running() && !Scenes::IsSuspended(component.Owner()); }

template <class Receiver, class Call>
bool Send(SceneObject& object, Call call) {
    // A receiver may add components to the object as it runs: take the list first.
    std::vector<std::pair<Ref<Component>, Receiver*>> receivers;
    for (const auto& component : object.Components()) {
        if (auto* receiver = dynamic_cast<Receiver*>(component.get()); receiver && Hears(*component))
            receivers.emplace_back(component.get(), receiver);
    }
    for (const auto& entry : receivers) {
        Guarded([&, component = entry.first, receiver = entry.second] {
            // An earlier receiver may have destroyed, stopped or suspended this one, so it is
            // checked again just before its call.
            if (component && Hears(*component)) call(*receiver);
        });
    }
    return !receivers.empty();
}

/// The object itself or its nearest ancestor with a running receiver of that kind.
template <class Receiver>
Ref<SceneObject> HandlerOf(const Ref<SceneObject>& start) {
    // Uses the same test as Send, so that the object found has a receiver to call.
    for (SceneObject* at = start.Get(); at; at = at->Parent().Get()) {
        for (const auto& component : at->Components()) {
            if (dynamic_cast<Receiver*>(component.get()) && Hears(*component)) return *at;
        }
    }
    return nullptr;
}

// One object takes the event: its ancestors do not hear it, even if they have receivers of that
// kind.
template <class Receiver, class Call>
Ref<SceneObject> SendUp(const Ref<SceneObject>& start, Call call) {
    const Ref<SceneObject> handler = HandlerOf<Receiver>(start);
    if (handler) Send<Receiver>(*handler, call);
    return handler;
}

/// The object in the world that the main camera shows under a screen point, by its colliders.
Ref<SceneObject> WorldTarget(Vec2 screen) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return nullptr;
    RaycastHit hit;
    const Ray ray = camera->ScreenPointToRay(screen);
    // Trigger colliders count as hits too, and nothing beyond the camera's far plane or outside
    // its culling mask does.
    if (!Physics::Raycast(ray, camera->farClip, camera->cullingMask, hit, Triggers::Hit) || !hit.collider)
        return nullptr;
    return hit.collider->Owner();
}

/// What a pointer's events go to: the UI in front of the world.
Ref<SceneObject> EventTarget(Vec2 screen) {
    const Ref<SceneObject> ui = Ui::Raycast(screen);
    return ui ? ui : WorldTarget(screen);
}

PointerEvent EventOf(int id, const Pointer& pointer, Vec2 delta) {
    PointerEvent event;
    event.pointerId = id;
    event.position = pointer.position;
    event.delta = delta;
    event.pressPosition = pointer.pressPosition;
    event.pressed = pointer.pressed;
    return event;
}

std::vector<SceneObject*> ChainOf(const Ref<SceneObject>& object) {
    std::vector<SceneObject*> chain;
    for (SceneObject* at = object.Get(); at; at = at->Parent().Get()) chain.push_back(at);
    return chain;
}

// Tells just the objects that differ between the two ancestor chains. Moving from button A to
// button B in the same panel sends an exit to A and an enter to B, while the panel, found in both
// chains, ends each loop and hears nothing. Both loops run from the innermost object outwards.
void Hover(Pointer& pointer, PointerEvent& event, const Ref<SceneObject>& now) {
    if (pointer.hovered == now) return;
    const std::vector<SceneObject*> before = ChainOf(pointer.hovered);
    const std::vector<SceneObject*> after = ChainOf(now);
    const auto within = [](const std::vector<SceneObject*>& chain, SceneObject* object) {
        return std::find(chain.begin(), chain.end(), object) != chain.end();
    };
    pointer.hovered = now;
    for (SceneObject* object : before) {
        if (within(after, object)) break;
        Send<PointerExitReceiver>(*object, [&](PointerExitReceiver& r) { r.OnPointerExit(event); });
    }
    for (SceneObject* object : after) {
        if (within(before, object)) break;
        Send<PointerEnterReceiver>(*object, [&](PointerEnterReceiver& r) { r.OnPointerEnter(event); });
    }
}

void Press(int id, Pointer& pointer, Vec2 position) {
    pointer.position = pointer.pressPosition = position;
    PointerEvent event = EventOf(id, pointer, Vec2(0));
    const Ref<SceneObject> hit = EventTarget(position);
    Hover(pointer, event, hit);
    // A press on something that cannot be selected, or on nothing, clears the selection.
    Ui::SetSelected(HandlerOf<SelectReceiver>(hit));
    pointer.pressed = SendUp<PointerDownReceiver>(hit, [&](PointerDownReceiver& r) { r.OnPointerDown(event); });
    // Without a receiver for the press itself, the click's receiver is remembered, so that Release
    // has something to compare with.
    if (!pointer.pressed) pointer.pressed = HandlerOf<PointerClickReceiver>(hit);
    pointer.eligibleForClick = true;
    pointer.dragged = HandlerOf<DragReceiver>(hit);
    pointer.dragging = false;
}

void Move(int id, Pointer& pointer, Vec2 position, Vec2 delta) {
    pointer.position = position;
    PointerEvent event = EventOf(id, pointer, delta);
    // Done even when the pointer rests, since the layout or the world may have moved beneath it.
    Hover(pointer, event, EventTarget(position));
    if (delta == Vec2(0) || !pointer.dragged) return;
    // The distance is measured straight from the press, not summed along the path: from (100, 100)
    // to (106, 108) it is exactly 10 and the drag begins. That frame sends OnBeginDrag and then
    // OnDrag.
    if (!pointer.dragging && glm::distance(position, pointer.pressPosition) >= Ui::kDragThreshold) {
        Send<DragReceiver>(*pointer.dragged, [&](DragReceiver& r) { r.OnBeginDrag(event); });
        pointer.dragging = true;
    }
    if (!pointer.dragging) return;
    // When the same object holds the press and the drag, it keeps the press, and a click can still
    // follow the drag.
    if (pointer.pressed && pointer.pressed != pointer.dragged) {
        // The drag takes the press over: no click will follow.
        Send<PointerUpReceiver>(*pointer.pressed, [&](PointerUpReceiver& r) { r.OnPointerUp(event); });
        pointer.pressed = nullptr;
        pointer.eligibleForClick = false;
        event.pressed = nullptr;
    }
    // Checked again because the calls above may have destroyed the dragged object.
    if (pointer.dragged) Send<DragReceiver>(*pointer.dragged, [&](DragReceiver& r) { r.OnDrag(event); });
}

void Release(int id, Pointer& pointer) {
    PointerEvent event = EventOf(id, pointer, Vec2(0));
    if (pointer.pressed) {
        Send<PointerUpReceiver>(*pointer.pressed, [&](PointerUpReceiver& r) { r.OnPointerUp(event); });
        const Ref<SceneObject> clicked = HandlerOf<PointerClickReceiver>(pointer.hovered);
        // A click needs the nearest click receiver under the pointer now to be the very object
        // that holds the press; letting go elsewhere sends the up event alone.
        if (pointer.eligibleForClick && clicked == pointer.pressed)
            Send<PointerClickReceiver>(*clicked, [&](PointerClickReceiver& r) { r.OnPointerClick(event); });
    }
    if (pointer.dragged && pointer.dragging)
        Send<DragReceiver>(*pointer.dragged, [&](DragReceiver& r) { r.OnEndDrag(event); });
    // Comes last, since the click test above reads `hovered`; everything still hovered gets its
    // exit here.
    Hover(pointer, event, nullptr);
}

void SendPointerEvents() {
    State& s = *state;
    const std::span<const Touch> touches = Input::Touches();
    // A pointer whose touch has gone without an end (the input was reset) is let go.
    for (auto it = s.pointers.begin(); it != s.pointers.end();) {
        const bool live =
            std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == it->first; });
        if (live) {
            ++it;
            continue;
        }
        Release(it->first, it->second);
        it = s.pointers.erase(it);
    }
    for (const Touch& touch : touches) {
        auto found = s.pointers.find(touch.id);
        // A touch that is first seen in a later phase is treated as a press too, so that its
        // receivers get a down before an up.
        if (touch.phase == TouchPhase::Began || found == s.pointers.end()) {
            found = s.pointers.insert_or_assign(touch.id, Pointer()).first;
            Press(touch.id, found->second, touch.position);
            // A touch that is new and already over goes on to its release, so a tap within one
            // frame still clicks.
            if (touch.phase != TouchPhase::Ended) continue;
        } else {
            // An ending touch moves first, so that hover and drag reach its last position before
            // the release.
            Move(touch.id, found->second, touch.position, touch.delta);
        }
        if (touch.phase == TouchPhase::Ended) {
            Release(touch.id, found->second);
            s.pointers.erase(found);
        }
    }
}

void SendScroll() {
    const float notches = Input::Scroll();
    if (notches == 0) return;
    PointerEvent event;
    event.position = Input::PointerPosition();
    event.scroll = notches;
    SendUp<ScrollReceiver>(EventTarget(event.position), [&](ScrollReceiver& r) { r.OnScroll(event); });
}

}  // namespace

Vec2 PreferredSizeOf(const SceneObject& object) {
    Vec2 size(0);
    bool found = false;
    for (const auto& component : object.Components()) {
        const auto* source = dynamic_cast<const SizeSource*>(component.get());
        if (!source || !component->Enabled()) continue;
        // Takes the larger value on each axis: (100, 20) and (60, 40) give (100, 40). With no
        // enabled source, the rectangle's present size is the answer.
        size = found ? glm::max(size, source->PreferredSize()) : source->PreferredSize();
        found = true;
    }
    if (found) return size;
    const Ref<RectLayout> layout = object.Get<RectLayout>();
    return layout ? layout->Size() : Vec2(0);
}

std::vector<DrawnGraphic> GraphicsOf(SceneObject& canvas) {
    std::vector<DrawnGraphic> graphics;
    CollectGraphics(canvas, kEverywhere, true, graphics);
    return graphics;
}

namespace Ui {

std::vector<Ref<SceneObject>> RaycastAll(Vec2 screen) {
    std::vector<Ref<SceneObject>> hits;
    const std::vector<Canvas*> canvases = SeparateCanvases();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const std::vector<DrawnGraphic> graphics = GraphicsOf((*canvas)->Owner());
        for (auto drawn = graphics.rbegin(); drawn != graphics.rend(); ++drawn) {
            const Graphic& graphic = *drawn->graphic;
            // A masked graphic catches nothing outside its clip, just as it shows nothing there.
            if (!graphic.raycastTarget || !Inside(drawn->clip, screen)) continue;
            const Ref<RectLayout> layout = graphic.Owner().Get<RectLayout>();
            Vec2 local;
            if (!layout || !layout->ScreenToLocal(screen, local) || !graphic.Catches(local)) continue;
            if (!GroupsOf(graphic.Owner()).blocksRaycasts) continue;
            // An object with several graphics under the point is listed once for each.
            hits.emplace_back(graphic.Owner());
        }
    }
    return hits;
}

Ref<SceneObject> Raycast(Vec2 screen) {
    const std::vector<Ref<SceneObject>> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

bool PointerOverUi(int pointerId) {
    for (const Touch& touch : Input::Touches()) {
        if (touch.id == pointerId) return Raycast(touch.position).Get() != nullptr;
    }
    // Reached when no touch has that id; for 0 the mouse's position then stands in, while any
    // other id is over nothing.
    return pointerId == 0 && Raycast(Input::PointerPosition()).Get() != nullptr;
}

std::optional<Vec2> TapPoint(const SceneObject& object) {
    const Ref<RectLayout> layout = object.Get<RectLayout>();
    if (!object.Active() || !layout) return std::nullopt;
    const Rect rect = layout->LocalRect();
    const Vec2 point =
        layout->GetCanvas()
            ? layout->GetCanvas()->Root().WorldToScreen(layout->GetTransform().TransformPoint(Vec3(rect.Center(), 0)))
            : Vec2(-1);
    const Vec2 screen = Application::ScreenSize();
    // The far edges are outside: on a screen 1920 wide, x = 1919.5 passes and 1920 does not.
    if (point.x < 0 || point.y < 0 || point.x >= screen.x || point.y >= screen.y) return std::nullopt;
    const Ref<SceneObject> top = Raycast(point);
    // A child on top still counts, such as a label that covers its button's middle.
    if (!top || !top->GetTransform().IsWithin(object.GetTransform())) return std::nullopt;
    return point;
}

Ref<SceneObject> Selected() { return state->selected; }

void SetSelected(Ref<SceneObject> object) {
    State& s = *state;
    if (s.selected == object) return;
    const Ref<SceneObject> before = s.selected;
    // Stored before the calls, so that Selected() already gives the new object inside OnDeselect
    // and OnSelect.
    s.selected = object;
    if (before) Send<SelectReceiver>(*before, [](SelectReceiver& r) { r.OnDeselect(); });
    if (object) Send<SelectReceiver>(*object, [](SelectReceiver& r) { r.OnSelect(); });
}

void Layout() {
    for (Canvas* canvas : SeparateCanvases()) {
        // Canvases inside another are reached by the walk from their root, which does not stop at
        // them; starting from them as well would lay them out twice.
        if (&canvas->Root() == canvas) LayOut(canvas->Owner());
    }
}

void ProcessInput() {
    Layout();
    SendPointerEvents();
    SendScroll();
}

}  // namespace Ui
}  // namespace dustline

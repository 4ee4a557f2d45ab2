#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace dustline {

// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Return, Escape, Backspace, Tab, Delete, Home, End,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    KeypadPlus, KeypadMinus, KeypadEnter,
    Other,
};
// clang-format on

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// A finger, or the mouse while its left button is down. A touch shorter than a frame ends in the next one.
struct Touch {
    int id = 0;     // 0 is the mouse
    Vec2 position;  // pixels from the lower left
    Vec2 delta;     // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

/// This frame's input. "Pressed" and "released" are true in the one frame of the change; "held" from press to release.
namespace Input {

bool KeyPressed(Key key);
bool KeyHeld(Key key);
bool KeyReleased(Key key);
bool AnyKeyPressed();
/// The characters typed in this frame, as UTF-8.
const std::string& TypedText();

/// Oldest first. With multi-touch off, a second finger is ignored.
std::span<const Touch> Touches();
void SetMultiTouch(bool enabled);
bool MultiTouch();

// The primary pointer: the first touch, or else the mouse.
Vec2 PointerPosition();
bool PointerPressed();
bool PointerHeld();
bool PointerReleased();

/// Wheel notches in this frame; positive is away from the user.
float Scroll();
/// "Mouse ScrollWheel" (0.1 a notch), "Horizontal" and "Vertical" (the arrow keys); 0 for any other name.
float Axis(std::string_view name);
/// Gravity along the screen's axes, in g; zero without an accelerometer.
Vec3 Acceleration();
bool HasFocus();

/// For the engine's loop: takes in the system's events.
void BeginFrame();

}  // namespace Input
}  // namespace dustline

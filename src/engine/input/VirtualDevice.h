#pragma once

#include <string_view>

#include "engine/core/Math.h"

/// Posts the events that a person's keys, mouse and fingers would; they are seen in the next frame.
namespace dustline::VirtualDevice {

/// By SDL's key name, with "_" for a blank. A character key also types its character as it goes down.
/// Raises an error for an unknown name.
void SetKey(std::string_view name, bool down);
void Type(std::string_view text);

/// Pointer 0 is the mouse, the others are fingers. Positions are pixels from the lower left.
void PointerDown(int pointer, Vec2 position);
void PointerMove(int pointer, Vec2 position);
void PointerUp(int pointer, Vec2 position);
void Scroll(int notches);

void Tilt(float x);
void SetFocus(bool focused);

}  // namespace dustline::VirtualDevice

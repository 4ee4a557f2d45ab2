/*
 * Fills SDL events by hand and pushes them onto SDL's own queue, where they wait like those of
 * real hardware. The public functions choose the type and fields, and the sending is left to Post,
 * which prepares the input state first. Pointer 0 becomes mouse events in whole pixels, and other
 * numbers become finger events in fractions of the screen. Both flip the vertical axis, since
 * callers count from the lower left.
 */
#include "engine/input/VirtualDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/SdlEvents.h"

namespace dustline::VirtualDevice {
namespace {

constexpr float kStandardGravity = 9.80665f;  // m/s² in one g

void Post(SDL_Event& event) {
    PrepareInput();  // first, since a new run clears what is queued
    event.common.timestamp = SDL_GetTicks();
    // SDL returns 0 for an event that a filter dropped, so only a negative result counts as a
    // loss.
    if (SDL_PushEvent(&event) < 0) throw Error("an input event was lost: {}", SDL_GetError());
}

/// SDL counts mouse rows from the top.
int Row(float y) { return static_cast<int>(std::lround(Application::ScreenSize().y - y)); }
int Column(float x) { return static_cast<int>(std::lround(x)); }

void MouseButton(Uint32 type, Vec2 position) {
    SDL_Event event{};
    event.button.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = Column(position.x);
    event.button.y = Row(position.y);
    Post(event);
}

void Finger(Uint32 type, int pointer, Vec2 position) {
    const Vec2 screen = Application::ScreenSize();
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.touchId = kVirtualTouchDevice;
    event.tfinger.fingerId = pointer;
    event.tfinger.x = position.x / screen.x;
    // Fingers are placed by fractions from the top left: on an 800 by 600 screen, (200, 150)
    // becomes x 0.25 and y 0.75.
    event.tfinger.y = 1 - position.y / screen.y;
    event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    Post(event);
}

}  // namespace

void SetKey(std::string_view name, bool down) {
    std::string sdlName(name);
    std::replace(sdlName.begin(), sdlName.end(), '_', ' ');
    // SDL gives a letter key its lower-case code, so "A" and "a" both type "a", whether or not a
    // shift key is down.
    const SDL_Keycode key = SDL_GetKeyFromName(sdlName.c_str());
    if (key == SDLK_UNKNOWN) throw Error("\"{}\" is not the name of a key", name);

    SDL_Event event{};
    event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    Post(event);
    // A key whose code is a printable character types it, as a keyboard does.
    if (down && key >= ' ' && key < 0x7f) Type(std::string(1, static_cast<char>(key)));
}

void Type(std::string_view text) {
    // One byte stays free for the terminating zero, which the zeroed event already holds. With
    // room for 31 bytes, a three-byte character that starts at byte 30 is put off to the next
    // event, and this one carries 30.
    constexpr std::size_t kRoom = sizeof(SDL_TextInputEvent::text) - 1;
    while (!text.empty()) {
        std::size_t length = std::min(text.size(), kRoom);
        // Never split a character: step back over continuation bytes.
        while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xc0) == 0x80)
            --length;
        SDL_Event event{};
        event.text.type = SDL_TEXTINPUT;
        text.copy(event.text.text, length);
        Post(event);
        text.remove_prefix(length);
    }
}

void PointerDown(int pointer, Vec2 position) {
    if (pointer == 0) {
        // The motion is queued ahead of the press, so that the mouse is already at the position
        // when the button goes down.
        PointerMove(0, position);
        MouseButton(SDL_MOUSEBUTTONDOWN, position);
    } else {
        Finger(SDL_FINGERDOWN, pointer, position);
    }
}

void PointerMove(int pointer, Vec2 position) {
    if (pointer != 0) return Finger(SDL_FINGERMOTION, pointer, position);
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = Column(position.x);
    event.motion.y = Row(position.y);
    Post(event);
}

void PointerUp(int pointer, Vec2 position) {
    if (pointer == 0) {
        MouseButton(SDL_MOUSEBUTTONUP, position);
    } else {
        Finger(SDL_FINGERUP, pointer, position);
    }
}

void Scroll(int notches) {
    SDL_Event event{};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    event.wheel.preciseY = static_cast<float>(notches);
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Post(event);
}

// An x of 0.5 g is sent as about -4.9 in the first value; the other axes stay zero.
void Tilt(float x) {
    SDL_Event event{};
    event.sensor.type = SDL_SENSORUPDATE;
    event.sensor.which = -1;
    // As a sensor reports it: the reaction to gravity, in m/s².
    event.sensor.data[0] = -x * kStandardGravity;
    Post(event);
}

void SetFocus(bool focused) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    Post(event);
}

}  // namespace dustline::VirtualDevice

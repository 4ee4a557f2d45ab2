/*
 * Turns SDL's events into input state that stays the same for a whole frame. `Input::BeginFrame`
 * first ages the old state through `StartFrame`, then feeds every waiting event to `OnEvent`; the
 * queries just read the result. A key or touch that starts and ends between two frames is kept for
 * one frame and ends in the next, so that game code sees both. The left mouse button is turned
 * into a touch, which lets the pointer functions treat mouse and fingers alike.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Enums.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/input/SdlEvents.h"

namespace dustline {
namespace {

// Starts SDL's events only if nothing else has done so yet.
void EnsureSdlEvents() {
    if (!SDL_WasInit(SDL_INIT_EVENTS) && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        throw Error("SDL's events could not start: {}", SDL_GetError());
}

constexpr float kStandardGravity = 9.80665f;  // m/s² in one g
constexpr float kScrollAxisPerNotch = 0.1f;

// `pressed` and `released` last for one frame, `held` from the press to the release.
struct KeyState {
    bool held = false;
    bool pressed = false;
    bool released = false;
    bool releaseNextFrame = false;  // went up in the frame that it went down
};

struct Finger {
    SDL_TouchID device = 0;
    SDL_FingerID finger = 0;
    bool endNextFrame = false;  // lifted in the frame that it touched
};

struct State {
    State() {
        EnsureSdlEvents();
        // Fingers must not also move the mouse: the mouse is already the first touch.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // What a previous run left unread belongs to nobody now.
        SDL_FlushEvents(SDL_KEYDOWN, SDL_CLIPBOARDUPDATE - 1);
        // Sensor events have types beyond the range flushed above. Quit and window events lie
        // below that range and stay in the queue.
        SDL_FlushEvent(SDL_SENSORUPDATE);
        OpenAccelerometer();
    }
    ~State() {
        // The sensor must be closed before its subsystem is shut down. `sensors` is set only after
        // a successful start, so the shutdown matches it.
        if (accelerometer) SDL_SensorClose(accelerometer);
        if (sensors) SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
    // A copy would close the same sensor a second time.
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // A missing accelerometer is no error: `acceleration` then keeps its initial value. If one
    // cannot be opened, the next is tried.
    void OpenAccelerometer() {
        if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
        sensors = true;
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                accelerometer = SDL_SensorOpen(i);
                if (accelerometer) return;
            }
        }
    }

    std::array<KeyState, kEnumCount<Key>> keys;
    bool anyKeyPressed = false;
    std::string typedText;
    std::vector<Touch> touches;
    std::vector<Finger> fingers;  // beside `touches`, one for each
    bool mouseDown = false;
    bool multiTouch = true;
    Vec2 mousePosition;
    float scroll = 0;
    Vec3 acceleration;
    bool focused = true;
    SDL_Sensor* accelerometer = nullptr;
    bool sensors = false;
};

PerRun<State> state;

// The ranges rely on letters, digits and function keys being consecutive in both enums: `SDLK_c`
// is 2 after `SDLK_a` and so becomes the key 2 after `Key::A`.
Key KeyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back key
            return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_KP_PLUS: return Key::KeypadPlus;
        case SDLK_KP_MINUS: return Key::KeypadMinus;
        case SDLK_KP_ENTER: return Key::KeypadEnter;
        case SDLK_UNKNOWN: return Key::None;
        // Keys without an entry of their own share one state, and they still count for
        // `AnyKeyPressed`.
        default: return Key::Other;
    }
}

KeyState& StateOf(Key key) { return state->keys[static_cast<std::size_t>(key)]; }

void KeyDown(Key key) {
    KeyState& k = StateOf(key);
    // A key that is already down is ignored, unless its release is pending. Down, up and down
    // again within a frame cancels that release and leaves the key held.
    if (k.held && !k.releaseNextFrame) return;
    k.held = k.pressed = true;
    k.releaseNextFrame = false;
    state->anyKeyPressed = true;
}

void KeyUp(Key key) {
    KeyState& k = StateOf(key);
    // Lets `LoseFocus` call this for every key without producing releases for those that were up.
    if (!k.held) return;
    if (k.pressed) {
        // Down and up in frame 1 reads as pressed and held in frame 1, and as released and no
        // longer held in frame 2.
        k.releaseNextFrame = true;
    } else {
        k.held = false;
        k.released = true;
    }
}

/// The index of the live touch with that SDL finger, or -1.
int FindFinger(SDL_TouchID device, SDL_FingerID finger) {
    for (std::size_t i = 0; i < state->fingers.size(); ++i) {
        const Touch& touch = state->touches[i];
        // A touch that has ended stays listed until the next frame, but the same finger may
        // already have touched again, so it does not match.
        if (state->fingers[i].device == device && state->fingers[i].finger == finger &&
            touch.phase != TouchPhase::Ended)
            return static_cast<int>(i);
    }
    return -1;
}

/// Virtual fingers keep their numbers; a device's fingers get the lowest free number from 1.
int NewTouchId(SDL_TouchID device, SDL_FingerID finger) {
    if (device == kVirtualTouchDevice) return static_cast<int>(finger);
    for (int id = 1;; ++id) {
        // Numbers start from 1 because the mouse uses 0. With 1 and 3 in use the result is 2; a
        // touch that ended in this frame still occupies its number.
        const bool taken = std::any_of(state->touches.begin(), state->touches.end(),
                                       [&](const Touch& touch) { return touch.id == id; });
        if (!taken) return id;
    }
}

void TouchBegan(SDL_TouchID device, SDL_FingerID finger, int id, Vec2 position) {
    // With multi-touch off, a new touch is refused while any other is listed, including one that
    // ended in this frame.
    if (!state->multiTouch && !state->touches.empty()) return;
    state->touches.push_back({id, position, Vec2(0), TouchPhase::Began});
    state->fingers.push_back({device, finger});
}

void TouchMoved(int index, Vec2 position) {
    Touch& touch = state->touches[static_cast<std::size_t>(index)];
    // Adds up all movements of a frame: steps of 3 and 2 give a delta of 5. A touch that has just
    // begun stays `Began`, or its start would go unseen.
    touch.delta += position - touch.position;
    touch.position = position;
    if (touch.phase == TouchPhase::Stationary) touch.phase = TouchPhase::Moved;
}

void TouchEnded(int index, Vec2 position) {
    // The last stretch up to the lifting point counts as movement too.
    TouchMoved(index, position);
    Touch& touch = state->touches[static_cast<std::size_t>(index)];
    if (touch.phase == TouchPhase::Began) {
        state->fingers[static_cast<std::size_t>(index)].endNextFrame = true;
    } else {
        touch.phase = TouchPhase::Ended;
    }
}

constexpr SDL_FingerID kMouseFinger = 0;

int MouseTouch() { return FindFinger(SDL_MOUSE_TOUCHID, kMouseFinger); }

// SDL measures y downwards from the top, the engine upwards from the bottom: on a screen 1080
// high, 80 becomes 1000.
Vec2 FromTopLeft(float x, float y) { return {x, Application::ScreenSize().y - y}; }

// SDL gives fingers as fractions of the window: (0.25, 0.25) on 1920 by 1080 becomes (480, 810).
Vec2 FingerPosition(const SDL_TouchFingerEvent& event) {
    const Vec2 screen = Application::ScreenSize();
    return {event.x * screen.x, (1 - event.y) * screen.y};
}

// The matching up events may never arrive once another window has the focus, so everything is
// released here. Going through `KeyUp` and `TouchEnded` keeps a press from this same frame
// visible.
void LoseFocus() {
    state->focused = false;
    for (std::size_t i = 0; i < state->keys.size(); ++i) KeyUp(static_cast<Key>(i));
    for (std::size_t i = 0; i < state->touches.size(); ++i) {
        if (state->touches[i].phase != TouchPhase::Ended) TouchEnded(static_cast<int>(i), state->touches[i].position);
    }
    state->mouseDown = false;
}

void OnWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Application::SetScreenSize(Vec2(static_cast<float>(event.data1), static_cast<float>(event.data2)));
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: state->focused = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: LoseFocus(); break;
        default: break;
    }
}

void OnEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_WINDOWEVENT: OnWindowEvent(event.window); break;
        case SDL_KEYDOWN:
            // Without this test, a key still down after a loss of focus would count as pressed
            // anew with its next repeat.
            if (!event.key.repeat) KeyDown(KeyOf(event.key.keysym.sym));
            break;
        case SDL_KEYUP: KeyUp(KeyOf(event.key.keysym.sym)); break;
        case SDL_TEXTINPUT: state->typedText += event.text.text; break;
        case SDL_MOUSEMOTION:
            // Such events are made by SDL from fingers, which already arrive as finger events.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            state->mousePosition = FromTopLeft(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            if (const int index = MouseTouch(); index >= 0) TouchMoved(index, state->mousePosition);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            state->mousePosition = FromTopLeft(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // A second down event without an up in between must not add another touch for the
            // mouse.
            if (!state->mouseDown) TouchBegan(SDL_MOUSE_TOUCHID, kMouseFinger, 0, state->mousePosition);
            state->mouseDown = true;
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            state->mousePosition = FromTopLeft(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // There may be no touch to end, for instance when `TouchBegan` refused it or the focus
            // was lost.
            if (const int index = MouseTouch(); index >= 0) TouchEnded(index, state->mousePosition);
            state->mouseDown = false;
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Uses the fractional amount where the device gives one, otherwise whole notches.
            // Several events in a frame add up.
            state->scroll += event.wheel.preciseY != 0 ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
            break;
        case SDL_FINGERDOWN:
            if (FindFinger(event.tfinger.touchId, event.tfinger.fingerId) < 0) {
                TouchBegan(event.tfinger.touchId, event.tfinger.fingerId,
                           NewTouchId(event.tfinger.touchId, event.tfinger.fingerId), FingerPosition(event.tfinger));
            }
            break;
        case SDL_FINGERMOTION:
            if (const int index = FindFinger(event.tfinger.touchId, event.tfinger.fingerId); index >= 0)
                TouchMoved(index, FingerPosition(event.tfinger));
            break;
        case SDL_FINGERUP:
            if (const int index = FindFinger(event.tfinger.touchId, event.tfinger.fingerId); index >= 0)
                TouchEnded(index, FingerPosition(event.tfinger));
            break;
        case SDL_SENSORUPDATE:
            // SDL gives the device's reaction to gravity in m/s²; we give gravity itself, in g.
            state->acceleration =
                -Vec3(event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]) / kStandardGravity;
            break;
        default: break;
    }
}

/// Carries touches and keys over into a new frame: what ended is gone, what was cut short ends now.
void StartFrame() {
    State& s = *state;
    // Runs backwards, so that erasing does not shift entries still to be visited. Both vectors
    // must lose the same index to stay matched.
    for (std::size_t i = s.touches.size(); i-- > 0;) {
        if (s.touches[i].phase == TouchPhase::Ended) {
            s.touches.erase(s.touches.begin() + static_cast<std::ptrdiff_t>(i));
            s.fingers.erase(s.fingers.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (std::size_t i = 0; i < s.touches.size(); ++i) {
        s.touches[i].delta = Vec2(0);
        // Every surviving touch starts out as `Stationary`, and a motion event later in the frame
        // makes it `Moved`. One that was cut short is `Ended` for this frame and erased in the
        // next.
        s.touches[i].phase = s.fingers[i].endNextFrame ? TouchPhase::Ended : TouchPhase::Stationary;
    }
    for (KeyState& key : s.keys) {
        key.pressed = key.released = false;
        if (key.releaseNextFrame) {
            key.held = key.releaseNextFrame = false;
            key.released = true;
        }
    }
    s.anyKeyPressed = false;
    s.typedText.clear();
    s.scroll = 0;
}

// The touch that has been listed longest. When it ends, the next one takes over a frame later,
// without a `PointerPressed` if it began earlier.
const Touch* Primary() { return state->touches.empty() ? nullptr : &state->touches.front(); }

}  // namespace

void PrepareInput() { static_cast<void>(*state); }

namespace Input {

bool KeyPressed(Key key) { return StateOf(key).pressed; }
bool KeyHeld(Key key) { return StateOf(key).held; }
bool KeyReleased(Key key) { return StateOf(key).released; }
bool AnyKeyPressed() { return state->anyKeyPressed; }
const std::string& TypedText() { return state->typedText; }

// The span views the live list, so it should not be kept beyond the next `BeginFrame`, which adds
// and erases touches.
std::span<const Touch> Touches() { return state->touches; }
void SetMultiTouch(bool enabled) { state->multiTouch = enabled; }
bool MultiTouch() { return state->multiTouch; }

Vec2 PointerPosition() {
    const Touch* touch = Primary();
    // Without a touch this follows the mouse, even when no button is down.
    return touch ? touch->position : state->mousePosition;
}
bool PointerPressed() {
    const Touch* touch = Primary();
    return touch && touch->phase == TouchPhase::Began;
}
bool PointerHeld() {
    const Touch* touch = Primary();
    return touch && touch->phase != TouchPhase::Ended;
}
bool PointerReleased() {
    const Touch* touch = Primary();
    return touch && touch->phase == TouchPhase::Ended;
}

float Scroll() { return state->scroll; }

float Axis(std::string_view name) {
    const auto pair = [](Key negative, Key positive) {
        // Opposite keys held together cancel out to 0.
        return (KeyHeld(positive) ? 1.0f : 0.0f) - (KeyHeld(negative) ? 1.0f : 0.0f);
    };
    // Three notches in a frame give 0.3. Names not listed here give 0.
    if (name == "Mouse ScrollWheel") return state->scroll * kScrollAxisPerNotch;
    if (name == "Horizontal") return pair(Key::LeftArrow, Key::RightArrow);
    if (name == "Vertical") return pair(Key::DownArrow, Key::UpArrow);
    return 0;
}

Vec3 Acceleration() { return state->acceleration; }
bool HasFocus() { return state->focused; }

void BeginFrame() {
    // Must come before the events are read, since it would otherwise wipe out the presses, text
    // and scrolling that they bring.
    StartFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) OnEvent(event);
}

}  // namespace Input
}  // namespace dustline

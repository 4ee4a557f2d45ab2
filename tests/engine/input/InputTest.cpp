/*
 * Feeds the virtual device with pointer, key, text, wheel, tilt and focus events and checks the
 * state Input shows after each frame. Events wait until Frame() takes them in, so what a test
 * sends between two calls counts as one frame's input. Phases and pressed or released flags
 * describe that one frame, while held states last. Ending the run in the destructor keeps this
 * state from reaching the next test.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/input/VirtualDevice.h"

namespace dustline {
namespace {

/// Input on its own: the virtual device's events, taken in frame by frame.
class InputTest : public testing::Test {
protected:
    InputTest() {
        Application::SetScreenSize({1280, 720});
        Input::BeginFrame();  // starts this run's input afresh
    }
    ~InputTest() override { EndRun(); }

    static void Frame() { Input::BeginFrame(); }
    // Null when no touch of the current frame has the id. Look the touch up again after each
    // Frame(), since the list changes.
    static const Touch* Find(int id) {
        for (const Touch& touch : Input::Touches()) {
            if (touch.id == id) return &touch;
        }
        return nullptr;
    }
};

TEST_F(InputTest, ATapShorterThanAFrameIsPressedThenReleasedInTheNext) {
    VirtualDevice::PointerDown(3, {100, 50});
    VirtualDevice::PointerUp(3, {100, 50});
    // Both events are waiting, yet this frame shows only the press. The release is kept for the
    // next one, so code that looks once a frame cannot miss a short tap.
    Frame();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(Input::PointerPressed());
    EXPECT_FALSE(Input::PointerReleased());
    Frame();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::PointerReleased());
    Frame();
    EXPECT_TRUE(Input::Touches().empty());
    EXPECT_FALSE(Input::PointerHeld());
}

TEST_F(InputTest, TheMouseAndFingersAreTouchesInPixelsFromTheLowerLeft) {
    VirtualDevice::PointerDown(0, {200, 100});
    VirtualDevice::PointerDown(2, {1000.5f, 700.25f});
    Frame();
    ASSERT_EQ(Input::Touches().size(), 2u);
    EXPECT_EQ(Input::Touches()[0].id, 0);  // oldest first
    EXPECT_EQ(Input::Touches()[0].position, Vec2(200, 100));
    EXPECT_NEAR(Find(2)->position.x, 1000.5f, 1e-3f);
    EXPECT_NEAR(Find(2)->position.y, 700.25f, 1e-3f);
    EXPECT_EQ(Input::PointerPosition(), Vec2(200, 100));

    VirtualDevice::PointerMove(2, {990, 690});
    Frame();
    // No event came for this touch, so it goes from Began to Stationary.
    EXPECT_EQ(Find(0)->phase, TouchPhase::Stationary);
    EXPECT_EQ(Find(2)->phase, TouchPhase::Moved);
    // The movement since the last frame: 990 - 1000.5 = -10.5.
    EXPECT_NEAR(Find(2)->delta.x, -10.5f, 1e-3f);
    EXPECT_TRUE(Input::PointerHeld());

    VirtualDevice::PointerUp(0, {200, 100});
    Frame();
    EXPECT_EQ(Find(0)->phase, TouchPhase::Ended);
    // An ended touch stays in the list for the frame that reports it and is gone in the next.
    Frame();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].id, 2);
}

TEST_F(InputTest, WithoutMultiTouchASecondFingerIsIgnored) {
    Input::SetMultiTouch(false);
    VirtualDevice::PointerDown(1, {10, 10});
    VirtualDevice::PointerDown(2, {20, 20});
    Frame();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].id, 1);
}

TEST_F(InputTest, KeysArePressedHeldAndReleasedByTheirSdlNames) {
    VirtualDevice::SetKey("W", true);
    // SDL's own name is "Left Shift"; the underscore takes the place of the blank.
    VirtualDevice::SetKey("Left_Shift", true);
    Frame();
    EXPECT_TRUE(Input::KeyPressed(Key::W));
    EXPECT_TRUE(Input::KeyHeld(Key::LeftShift));
    EXPECT_TRUE(Input::AnyKeyPressed());
    EXPECT_EQ(Input::TypedText(), "w");
    Frame();
    EXPECT_FALSE(Input::KeyPressed(Key::W));
    EXPECT_TRUE(Input::KeyHeld(Key::W));
    EXPECT_EQ(Input::TypedText(), "");
    VirtualDevice::SetKey("W", false);
    VirtualDevice::SetKey("Escape", true);
    // As with a short tap, the press shows in this frame and the release in the next.
    VirtualDevice::SetKey("Escape", false);  // within one frame
    Frame();
    EXPECT_TRUE(Input::KeyReleased(Key::W));
    EXPECT_FALSE(Input::KeyHeld(Key::W));
    EXPECT_TRUE(Input::KeyPressed(Key::Escape));
    Frame();
    EXPECT_TRUE(Input::KeyReleased(Key::Escape));

    EXPECT_THROW(VirtualDevice::SetKey("NoSuchKey", true), Error);
}

TEST_F(InputTest, TextWheelTiltAndFocusArriveAsEvents) {
    VirtualDevice::Type("مرحبا and a long line of text that needs more than one event");
    VirtualDevice::Scroll(2);
    VirtualDevice::Tilt(0.35f);
    VirtualDevice::SetKey("Right", true);
    Frame();
    EXPECT_EQ(Input::TypedText(), "مرحبا and a long line of text that needs more than one event");
    EXPECT_FLOAT_EQ(Input::Scroll(), 2);
    // The named axis gives a tenth of the wheel's steps: 2 becomes 0.2.
    EXPECT_FLOAT_EQ(Input::Axis("Mouse ScrollWheel"), 0.2f);
    // The axis is at its full value in the first frame, without a ramp.
    EXPECT_FLOAT_EQ(Input::Axis("Horizontal"), 1);
    EXPECT_NEAR(Input::Acceleration().x, 0.35f, 1e-5f);
    EXPECT_TRUE(Input::HasFocus());

    VirtualDevice::PointerDown(1, {5, 5});
    Frame();
    // The finger and the Right key are still down, and no up event follows for either, so the
    // releases below come from the loss of focus.
    VirtualDevice::SetFocus(false);
    Frame();
    EXPECT_FALSE(Input::HasFocus());
    EXPECT_EQ(Find(1)->phase, TouchPhase::Ended);  // losing focus lets go of everything
    EXPECT_TRUE(Input::KeyReleased(Key::RightArrow));
}

}  // namespace
}  // namespace dustline

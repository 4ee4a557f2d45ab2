/*
 * Brings the main scene to a known state and lets the screen tests act on it and read it: screens
 * are opened by event, buttons and keys are pressed through the virtual device, and labels are
 * read back. The helpers that act run a frame after each step, so a test can check the result
 * straight away. The lookups search the live scene on each call and keep nothing between calls.
 */
#include "screens/ScreenTest.h"

#include "engine/core/Json.h"
#include "engine/input/VirtualDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "frame/loading/LoadFailureNotice.h"
#include "frame/screen/ScreenManager.h"
#include "screens/garage_hub/GarageScreenView.h"
#include "services/analytics/ApplicationLogger.h"

namespace dustline {

ScreenTest::ScreenTest() {
    EXPECT_TRUE(Launch());
    // The garage's hub comes up, with the privacy question of a first launch; neither is what is tested here.
    RunUntil([] { return Scenes::FindComponent<GarageScreenView>() != nullptr; }, 5);
    for (const Ref<GarageScreenView>& hub : Scenes::FindComponents<GarageScreenView>())
        DestroyNow(Ref<SceneObject>(&hub->Owner()));
    for (const Ref<LoadFailureNoticeView>& notice : Scenes::FindComponents<LoadFailureNoticeView>())
        DestroyNow(Ref<SceneObject>(&notice->Owner()));
    TakeError("garage");
    // Attached last, so analytics sent during start-up stay out of the list. The cast to a
    // reference throws if the bound logger is of another type.
    dynamic_cast<ApplicationLogger&>(Get<IApplicationLogger>()).loggingServices.push_back(analytics);
}

void ScreenTest::Open(GameElement panel) {
    Main().GetDispatcher().Dispatch(ScreenEvent::OpenPanel, panel);
    RunFrames(1);
}

void ScreenTest::Change(GameElement screen) {
    Main().GetDispatcher().Dispatch(ScreenEvent::ChangeScreen, screen);
    RunFrames(1);
}

// Goes through all buttons and keeps the last match, so the result rests on FindComponents giving
// newer ones later. An empty Ref means no match, which tests use to show that a button is absent.
Ref<Button> ScreenTest::FindButton(std::string_view handler, std::optional<int> argument) {
    Ref<Button> last;
    for (const Ref<Button>& button : Scenes::FindComponents<Button>()) {
        const HandlerCall& call = button->onClick;
        if (call.handler != handler || !button->Running()) continue;
        // IsInteger is asked first, so a button wired without a whole number is passed over when
        // one is wanted. With no argument given, the handler name alone decides.
        if (argument && (!call.argument.IsInteger() || call.argument.AsInt() != *argument)) continue;
        last = button;
    }
    return last;
}

void ScreenTest::TapAt(Vec2 position) {
    VirtualDevice::PointerDown(0, position);
    RunFrames(1);
    VirtualDevice::PointerUp(0, position);
    RunFrames(1);
}

void ScreenTest::Tap(std::string_view handler, std::optional<int> argument) {
    const Ref<Button> button = FindButton(handler, argument);
    // ASSERT leaves just this function, so the calling test runs on after a missing button, though
    // marked as failed.
    ASSERT_TRUE(button) << "no button calls " << handler;
    TapAt(button->Owner().Get<RectLayout>()->ScreenPosition());
}

void ScreenTest::Press(std::string_view key) {
    VirtualDevice::SetKey(key, true);
    RunFrames(1);
    VirtualDevice::SetKey(key, false);
    RunFrames(1);
}

int ScreenTest::OpenPanels() {
    const Ref<ScreenManager> manager = Scenes::FindComponent<ScreenManager>();
    return static_cast<int>(manager->PanelContainer->ChildCount());
}

// Takes the first child until none is left, which ends because DestroyNow removes the child from
// its parent at once.
void ScreenTest::ClosePanels() {
    Transform& panels = *Scenes::FindComponent<ScreenManager>()->PanelContainer;
    while (panels.ChildCount() > 0) DestroyNow(Ref<SceneObject>(&panels.Child(0).Owner()));
}

std::string ScreenTest::ShownScreen() {
    const Ref<ScreenManager> manager = Scenes::FindComponent<ScreenManager>();
    Transform& screens = *manager->ScreenContainer;
    // Anything but exactly one screen gives an empty name, so two screens at once fail a
    // comparison.
    return screens.ChildCount() == 1 ? screens.Child(0).Owner().Name() : "";
}

std::string ScreenTest::TextOf(std::string_view objectName) {
    for (const Ref<Label>& label : Scenes::FindComponents<Label>()) {
        if (label->Owner().Name() == objectName && label->Visible()) return label->Text();
    }
    return "";
}

}  // namespace dustline

namespace dustline {

bool ScreenTest::Shows(std::string_view text) {
    for (const Ref<Label>& label : Scenes::FindComponents<Label>()) {
        if (label->Visible() && label->Text() == text) return true;
    }
    return false;
}

}  // namespace dustline

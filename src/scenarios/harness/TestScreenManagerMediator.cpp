/*
 * Keeps one screen and a stack of panels alive in answer to screen events. A change of screen
 * destroys the old screen with its panels, then instantiates the template found under the new
 * element's name and records the move in the screen model. Panels are looked up the same way but
 * leave the model untouched. The loader calls go straight to the view.
 */
#include "scenarios/harness/TestScreenManagerMediator.h"

#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "engine/core/Enums.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace dustline {
namespace {

TemplatePtr FindTemplate(GameElement element) {
    return Assets::TryLoad<Template>(fmt::format("GUI/{}", EnumName(element)));
}

SceneObject& Place(const Template& original, Ref<Transform> container) {
    SceneObject& copy = Instantiate(original, container);
    copy.GetTransform().SetLocalScale(Vec3(1));
    return copy;
}

}  // namespace

void TestScreenManagerMediator::OnRegister() {
    Listen(ScreenEvent::ChangeScreen, &TestScreenManagerMediator::OnChangeScreen);
    Listen(ScreenEvent::OpenPanel, &TestScreenManagerMediator::OnOpenPanel);
    Listen(ScreenEvent::ShowLoader, &TestScreenManagerMediator::OnShowLoader);
    Listen(ScreenEvent::HideLoader, &TestScreenManagerMediator::OnHideLoader);
    panels_.clear();
}

void TestScreenManagerMediator::OnShowLoader() { view->ShowLoader(); }
void TestScreenManagerMediator::OnHideLoader() { view->HideLoader(); }

void TestScreenManagerMediator::OnChangeScreen(const Event& event) {
    const GameElement* target = event.TryData<GameElement>();
    // An event without a GameElement payload is dropped here, before anything is torn down.
    if (!target || *target == screenModel->Current()) return;
    Log::Info("Changing screen to (pre> {}):{}", EnumName(screenModel->Previous()), EnumName(*target));
    if (*target == GameElement::Back) {
        // Back is never built or stored as a screen: it is sent out again as the previous one,
        // which then passes through the check for the current screen like any other target.
        Dispatch(ScreenEvent::ChangeScreen, screenModel->Previous());
        return;
    }
    Clean();
    CreateNewScreen(*target);
}

void TestScreenManagerMediator::OnOpenPanel(const Event& event) {
    if (const GameElement* panel = event.TryData<GameElement>()) CreateNewPanel(*panel);
}

void TestScreenManagerMediator::Clean() {
    view->HideLoader();
    for (const Ref<SceneObject>& panel : panels_) Destroy(panel);
    panels_.clear();
    Destroy(currentScreen_);
    currentScreen_ = nullptr;
}

void TestScreenManagerMediator::CreateNewScreen(GameElement element) {
    const TemplatePtr screenTemplate = FindTemplate(element);
    if (!screenTemplate) {
        Log::Warning("There is no screen GUI/{}", EnumName(element));
        return;
    }
    currentScreen_ = Place(*screenTemplate, view->ScreenContainer);
    // The loading screen is never remembered as previous. Going from the garage through loading to
    // the HUD leaves the garage as previous, so Back skips the loader.
    if (screenModel->Current() != GameElement::LoadingScreen) screenModel->SetPrevious(screenModel->Current());
    screenModel->SetCurrent(element);
}

void TestScreenManagerMediator::CreateNewPanel(GameElement element) {
    // A panel without a template is passed over without a log line, unlike a screen.
    if (const TemplatePtr panelTemplate = FindTemplate(element)) {
        panels_.emplace_back(Place(*panelTemplate, view->PanelContainer));
    }
}

}  // namespace dustline

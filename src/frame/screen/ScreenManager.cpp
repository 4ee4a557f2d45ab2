/*
 * Turns screen events into objects on the main canvas. `OnChangeScreen` filters the request,
 * `ChangeTo` tears down the old screen and its panels with `CleanUp`, and `Create` builds the new
 * one from its template. The screen model is updated only once the build has succeeded, so after a
 * failure it still names the screen to build again. Panels take a shorter way: `OnOpenPanel` adds
 * them and leaves the current and previous screen as they are.
 */
#include "frame/screen/ScreenManager.h"

#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "engine/core/Enums.h"
#include "engine/core/Log.h"
#include "engine/scene/Members.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "frame/events/GameEvent.h"
#include "frame/screen/ScreenManagerMediator.h"

namespace dustline {
namespace {

const Registered<ScreenManager> kScreenManager;

// The enumerator's name is part of the asset's id, `FailScreen` giving "GUI/FailScreen", so
// renaming an enumerator also changes which template is looked up.
std::string TemplateId(GameElement element) { return fmt::format("GUI/{}", EnumName(element)); }

// Screens after which the connectivity is not probed again: the run's own screens.
bool InRun(GameElement element) {
    return element == GameElement::PauseScreen || element == GameElement::FailScreen ||
           element == GameElement::ContinuePanel;
}

// The level map, the garage and the photo screen have cameras of their own.
bool HasOwnCamera(GameElement element) {
    return element == GameElement::LevelScreen || element == GameElement::GarageScreen ||
           element == GameElement::PhotoScreen;
}

constexpr float kMapMatch = 0.5f;  // the level map scales between width and height
constexpr float kScreenMatch = 1;  // every other screen follows the height

}  // namespace

void ScreenManager::ShowLoader() {
    if (!loadingIndicator) return;
    loadingIndicator->SetActive(true);
    loadingIndicator->GetTransform().SetSiblingIndex(1);
}

void ScreenManager::HideLoader() {
    if (loadingIndicator) loadingIndicator->SetActive(false);
}

void ScreenManager::Describe(Members& members) {
    members.Field("loadingIndicator", loadingIndicator);
    members.Field("levelCamera", LevelCamera);
    members.Field("screenContainer", ScreenContainer);
    members.Field("panelContainer", PanelContainer);
}

void ScreenManagerMediator::OnRegister() {
    Listen(ScreenEvent::ChangeScreen, &ScreenManagerMediator::OnChangeScreen);
    Listen(ScreenEvent::OpenPanel, &ScreenManagerMediator::OnOpenPanel);
    Listen(ScreenEvent::ShowLoader, &ScreenManagerMediator::OnShowLoader);
    Listen(ScreenEvent::HideLoader, &ScreenManagerMediator::OnHideLoader);
    panels_.clear();
    screenModel->SetCanvas(view->Owner().Get<Canvas>());
}

void ScreenManagerMediator::OnShowLoader() { view->ShowLoader(); }
void ScreenManagerMediator::OnHideLoader() { view->HideLoader(); }

void ScreenManagerMediator::OnChangeScreen(const Event& event) {
    const GameElement* target = event.TryData<GameElement>();
    // Drops events that carry no element, and requests for the screen already shown, which would
    // otherwise be destroyed and built anew.
    if (!target || *target == screenModel->Current()) return;
    ChangeTo(*target);
}

void ScreenManagerMediator::ChangeTo(GameElement target) {
    if (target == GameElement::Back) {
        // `Back` is sent again as an ordinary change. After going from the garage to the level
        // map, it opens the garage and makes the level map the previous screen, so a second `Back`
        // returns to the map.
        Dispatch(ScreenEvent::ChangeScreen, screenModel->Previous());
        return;
    }
    if (!InRun(target)) netConnectionService->Check();
    CleanUp();
    if (Create(target)) return;
    // Build the screen that was shown again; when that fails too, none is shown.
    const GameElement current = screenModel->Current();
    if (current == GameElement::None || current == target) return;
    if (!InRun(current)) netConnectionService->Check();
    CleanUp();
    // The failed attempt had already set the camera and the scaling for its own target; this call
    // sets them for the current screen again.
    Create(current);
}

void ScreenManagerMediator::CleanUp() {
    view->HideLoader();
    for (const Ref<SceneObject>& panel : panels_) Destroy(panel);
    panels_.clear();
    Assets::ReleaseUnused();
    Destroy(currentScreen_);
    currentScreen_ = nullptr;
}

bool ScreenManagerMediator::Create(GameElement target) {
    // The garage turns this camera off, while the pause screen, having none of its own, turns it
    // on.
    if (view->LevelCamera) view->LevelCamera->SetEnabled(!HasOwnCamera(target));
    if (Ref<CanvasScaler> scaler = view->Owner().Get<CanvasScaler>()) {
        scaler->matchWidthOrHeight = target == GameElement::LevelScreen ? kMapMatch : kScreenMatch;
    }
    const std::string id = TemplateId(target);
    SceneObject* screen = nullptr;
    const bool built = Guarded([&] {
        if (const TemplatePtr screenTemplate = Assets::TryLoad<Template>(id)) {
            screen = &Instantiate(*screenTemplate, view->ScreenContainer);
        } else {
            Log::Warning("There is no screen {}", id);
        }
    });
    // Leaves before the model is touched, because `ChangeTo` reads `Current` to learn which screen
    // to bring back.
    if (!built || !screen) return false;
    screen->GetTransform().SetLocalScale(Vec3(1));
    currentScreen_ = screen;
    // The loading screen never becomes the previous one: going from the garage through it to the
    // level map leaves the garage as the place where `Back` leads.
    if (screenModel->Current() != GameElement::LoadingScreen) screenModel->SetPrevious(screenModel->Current());
    screenModel->SetCurrent(target);
    return true;
}

void ScreenManagerMediator::OnOpenPanel(const Event& event) {
    const GameElement* panel = event.TryData<GameElement>();
    if (!panel) return;
    const TemplatePtr panelTemplate = Assets::TryLoad<Template>(TemplateId(*panel));
    // A panel without a template is skipped without a message, unlike a screen, which logs a
    // warning.
    if (!panelTemplate) return;
    Log::Info("<<{}>>", EnumName(*panel));
    SceneObject& opened = Instantiate(*panelTemplate, view->PanelContainer);
    opened.GetTransform().SetLocalScale(Vec3(1));
    // Remembered so that `CleanUp` can destroy it at the next screen change.
    panels_.emplace_back(opened);
}

}  // namespace dustline

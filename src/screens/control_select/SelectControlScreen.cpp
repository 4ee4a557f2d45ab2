/*
 * Lets the player step through the control schemes and keep one. The view shows a picture and
 * turns the arrows, the button and Escape into events. The mediator writes each step straight into
 * the shared settings, so closing only has to decide whether to start the level, save or do
 * neither. The scheme found at opening is remembered, and both saving and logging compare against
 * it.
 */
#include "screens/control_select/SelectControlScreen.h"

#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/scene/Members.h"
#include "engine/scene/Template.h"
#include "frame/events/GameEvent.h"
#include "frame/player/SettingsVo.h"

namespace dustline {
namespace {

const Registered<SelectControlScreenView> kSelectControlScreenView;

// Stepping casts between ControlType and int, which relies on the enumerators running from 0
// without gaps.
constexpr int kTypeCount = kEnumCount<ControlType>;

}  // namespace

void SelectControlScreenView::Describe(Members& members) {
    members.Field("ControlTypeContainer", ControlTypeContainer);
    members.Handler("OnControllerTypeClick", &SelectControlScreenView::OnControllerTypeClick);
    members.Handler("OnConfirm", &SelectControlScreenView::OnConfirm);
}

void SelectControlScreenView::SetControllerType(ControlType type) {
    if (typeObject_) DestroyNow(typeObject_);
    // Cleared at once, since the early return below would otherwise leave a reference to the
    // destroyed picture for the next call.
    typeObject_ = nullptr;
    const TemplatePtr picture = Assets::TryLoad<Template>("GUI/Controls/ControllerType" + std::string(EnumName(type)));
    if (!picture || !ControlTypeContainer) return;
    SceneObject& shown = Instantiate(*picture, ControlTypeContainer);
    shown.GetTransform().SetLocalScale(Vec3(1));
    typeObject_ = shown;
}

void SelectControlScreenView::OnUpdate() {
    if (Input::KeyPressed(Key::Escape)) dispatcher.Dispatch(SelectControllerScreenEvent::Close);
}

void SelectControlScreenMediator::OnRegister() {
    Listen(view->dispatcher, SelectControllerScreenEvent::Close, &SelectControlScreenMediator::OnClose);
    Listen(view->dispatcher, SelectControllerScreenEvent::Update, &SelectControlScreenMediator::OnController);
    initType_ = playerModel->Settings()->ControllerType;
    view->SetControllerType(initType_);
}

void SelectControlScreenMediator::OnController(int step) {
    Dispatch(GameEvent::PlayAudio, AudioClipType::Click);
    SettingsVo& settings = *playerModel->Settings();
    int type = static_cast<int>(settings.ControllerType);
    if (step == 1) {
        // Wraps at both ends: from the last scheme a step of 1 goes to 0, and from 0 a step of 0
        // goes to kTypeCount - 1.
        type = type + 1 > kTypeCount - 1 ? 0 : type + 1;
    } else if (step == 0) {
        type = type - 1 < 0 ? kTypeCount - 1 : type - 1;
    } else {
        return;
    }
    settings.ControllerType = static_cast<ControlType>(type);
    view->SetControllerType(settings.ControllerType);
}

void SelectControlScreenMediator::OnClose() {
    // The button and Escape both end up here; the flag keeps a second close from loading the level
    // or saving again.
    if (closed_) return;
    closed_ = true;
    Dispatch(GameEvent::PlayAudio, AudioClipType::Click);
    SettingsVo& settings = *playerModel->Settings();
    if (screenModel->FirstLevel() && !settings.ControlTypeSelected) {
        settings.ControlTypeSelected = true;  // saved with the game's next save
        Dispatch(GameEvent::LoadLevel);
    } else if (settings.ControllerType != initType_) {
        Dispatch(GameEvent::SaveGame);
    }
    Destroy(Ref<SceneObject>(&Owner()));
}

void SelectControlScreenMediator::OnRemove() {
    const ControlType type = playerModel->Settings()->ControllerType;
    // Compares the scheme at the start with the one at the end, so stepping away and back logs
    // nothing.
    if (type == initType_) return;
    const GameState state = gameModel->State();
    if (state == GameState::Pause || state == GameState::Playing) {
        appLogger->ControllerSettingsChangedInGame(std::string(EnumName(type)));
    } else {
        appLogger->ControllerSettingsChangedMainMenu(std::string(EnumName(type)));
    }
}

}  // namespace dustline

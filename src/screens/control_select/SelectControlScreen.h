#pragma once

#include "frame/player/IPlayerModel.h"
#include "frame/run/IGameModel.h"
#include "frame/screen/IScreenModel.h"
#include "frame/types/GameTypes.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"
#include "services/analytics/IApplicationLogger.h"

namespace dustline {

/// `Update` carries 0 for the previous scheme and 1 for the next.
enum class SelectControllerScreenEvent { Close, Update };

/// Shows one control scheme's picture, with arrows to step through them and a button to keep it; Escape keeps it too.
class SelectControlScreenView final : public View {
public:
    Ref<Transform> ControlTypeContainer;

    void Describe(Members& members) override;
    /// Shows the picture "GUI/Controls/ControllerType<scheme>"; without one the container stays empty.
    void SetControllerType(ControlType type);

    void OnControllerTypeClick(int step) { dispatcher.Dispatch(SelectControllerScreenEvent::Update, step); }
    void OnConfirm() { dispatcher.Dispatch(SelectControllerScreenEvent::Close); }

private:
    void OnUpdate() override;

    Ref<SceneObject> typeObject_;
};

/// Writes each step into the player's settings at once. Before the first level it starts that level once a scheme is
/// kept; later it saves only a change.
class SelectControlScreenMediator : public Mediator<SelectControlScreenView> {
    Inject<IPlayerModel> playerModel{this};
    Inject<IScreenModel> screenModel{this};
    Inject<IGameModel> gameModel{this};
    Inject<IApplicationLogger> appLogger{this};
    ControlType initType_ = ControlType::A;
    bool closed_ = false;

    void OnRegister() override;
    void OnRemove() override;
    void OnController(int step);
    void OnClose();
};

}  // namespace dustline

#pragma once

#include <vector>

#include "frame/screen/IScreenModel.h"
#include "frame/screen/ScreenManager.h"
#include "mvc/Mediator.h"
#include "services/connectivity/INetConnectionService.h"

namespace dustline {

/// Changes the screen on `ScreenEvent::ChangeScreen` and opens panels on `ScreenEvent::OpenPanel`.
class ScreenManagerMediator final : public Mediator<ScreenManager> {
public:
    Inject<IScreenModel> screenModel{this};
    Inject<INetConnectionService> netConnectionService{this};

protected:
    void OnRegister() override;

private:
    void OnChangeScreen(const Event& event);
    void OnOpenPanel(const Event& event);
    void OnShowLoader();
    void OnHideLoader();
    void ChangeTo(GameElement target);
    void CleanUp();
    /// False when the screen cannot be built.
    bool Create(GameElement target);

    Ref<SceneObject> currentScreen_;
    std::vector<Ref<SceneObject>> panels_;  // opened since the last change; a panel that closed itself reads empty
};

}  // namespace dustline

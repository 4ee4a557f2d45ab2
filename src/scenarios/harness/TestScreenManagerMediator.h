#pragma once

#include <vector>

#include "frame/screen/IScreenModel.h"
#include "frame/screen/ScreenManager.h"
#include "mvc/Mediator.h"

namespace dustline {

/// The test scenes' screen manager: every change, even to a screen that needs a camera or the network in the game,
/// builds its template afresh and logs "Changing screen to (pre> PREVIOUS):TARGET"; a change to the current screen
/// does nothing. Panels stack over the screen until the next change.
class TestScreenManagerMediator final : public Mediator<ScreenManager> {
public:
    Inject<IScreenModel> screenModel{this};

protected:
    void OnRegister() override;

private:
    void OnChangeScreen(const Event& event);
    void OnOpenPanel(const Event& event);
    void OnShowLoader();
    void OnHideLoader();
    void Clean();
    void CreateNewScreen(GameElement element);
    void CreateNewPanel(GameElement element);

    Ref<SceneObject> currentScreen_;
    std::vector<Ref<SceneObject>> panels_;
};

}  // namespace dustline

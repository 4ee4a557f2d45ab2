#pragma once

#include "engine/ui/Label.h"
#include "frame/loading/LoadFailure.h"
#include "frame/scenes/ISceneModel.h"
#include "mvc/Command.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

namespace dustline {

/// Says what could not be loaded and why, over every screen, and offers the way out: back to the garage, or quit.
class LoadFailureNoticeView : public View {
public:
    enum class Choice { Garage, Quit };

    static constexpr const char* kTemplate = "GUI/LoadFailureNotice";

    Ref<Label> title;
    Ref<Label> cause;
    Ref<SceneObject> garageButton;

    void Describe(Members& members) override;
    void Show(const LoadFailure& failure);

private:
    void OnGarageClick() { dispatcher.Dispatch(Choice::Garage); }
    void OnQuitClick() { dispatcher.Dispatch(Choice::Quit); }
};

class LoadFailureNoticeMediator : public Mediator<LoadFailureNoticeView> {
    void OnRegister() override;
    void OnGarage();
    void OnQuit();
};

/// Opens the notice for a `LoadFailureEvent`. A later failure replaces the notice that is up. A failure ends the
/// level load that it may belong to, so that a level can be asked for again.
class ShowLoadFailureCommand : public Command {
public:
    void Execute() override;

private:
    Inject<ISceneModel> sceneModel{this};
};

}  // namespace dustline

#include "frame/loading/LoadFailureNotice.h"

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "frame/events/GameEvent.h"

namespace dustline {
namespace {

const Registered<LoadFailureNoticeView> kLoadFailureNoticeView;

}  // namespace

void LoadFailureNoticeView::Describe(Members& members) {
    members.Field("title", title);
    members.Field("cause", cause);
    members.Field("garageButton", garageButton);
    members.Handler("OnGarageClick", &LoadFailureNoticeView::OnGarageClick);
    members.Handler("OnQuitClick", &LoadFailureNoticeView::OnQuitClick);
}

void LoadFailureNoticeView::Show(const LoadFailure& failure) {
    if (title) title->SetText(fmt::format("Could not load {}", failure.what));
    if (cause) cause->SetText(failure.cause);
    if (garageButton) garageButton->SetActive(failure.offerGarage);
}

void LoadFailureNoticeMediator::OnRegister() {
    Listen(view->dispatcher, LoadFailureNoticeView::Choice::Garage, &LoadFailureNoticeMediator::OnGarage);
    Listen(view->dispatcher, LoadFailureNoticeView::Choice::Quit, &LoadFailureNoticeMediator::OnQuit);
}

void LoadFailureNoticeMediator::OnGarage() {
    Destroy(Ref<SceneObject>(&view->Owner()));
    Dispatch(GameEvent::LoadGarage);
}

void LoadFailureNoticeMediator::OnQuit() { Application::Quit(); }

void ShowLoadFailureCommand::Execute() {
    const LoadFailure& failure = event.Data<LoadFailure>();
    sceneModel->SetLevelLoading(false);
    for (const Ref<LoadFailureNoticeView>& open : Scenes::FindComponents<LoadFailureNoticeView>())
        DestroyNow(Ref<SceneObject>(&open->Owner()));
    SceneObject& notice = Instantiate(*Assets::Load<Template>(LoadFailureNoticeView::kTemplate));
    notice.SetName("LoadFailureNotice");
    if (Ref<LoadFailureNoticeView> view = notice.Get<LoadFailureNoticeView>()) view->Show(failure);
}

}  // namespace dustline

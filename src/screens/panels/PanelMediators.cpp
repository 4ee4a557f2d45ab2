/*
 * Links the panels to the screen model: on registering, each mediator takes over the texts or
 * picture and the callbacks, and later runs one of those callbacks as the answer. All the answers
 * end in one helper, which runs the action and destroys the panel. Each mediator holds its own
 * answered flag, so a panel can be answered once.
 */
#include "screens/panels/PanelMediators.h"

#include "frame/events/GameEvent.h"
#include "frame/types/GameTypes.h"

namespace dustline {
namespace {

/// The first answer counts. The panel goes after its action, so that the action may open the next panel or change
/// the screen.
void Answer(MediatorBase& mediator, bool& answered, const PanelCallback& action) {
    // The flag is set before the action runs, so an action that leads back here does not run
    // twice. An empty action just closes the panel.
    if (answered) return;
    answered = true;
    if (action) action();
    Destroy(Ref<SceneObject>(&mediator.Owner()));
}

}  // namespace

void AlertPanelMediator::OnRegister() {
    Listen(view->Events(), AlertPanelEvent::Click, &AlertPanelMediator::OnClick);
    // A `Close` that does not come through the view has the same handler, so it also runs the
    // confirm action and does not merely remove the panel.
    Listen(AlertPanelEvent::Close, &AlertPanelMediator::OnClick);
    onConfirm_ = screenModel->OnConfirm();
    view->SetTitle(screenModel->Title());
    view->SetDescription(screenModel->Description());
    view->SetButtonLabel(screenModel->ButtonLabel());
    view->SetIconName(screenModel->Icon());
}

void AlertPanelMediator::OnClick() {
    // `Answer` tests the flag as well; testing it here keeps a second click from playing the sound
    // again.
    if (answered_) return;
    Dispatch(GameEvent::PlayAudio, AudioClipType::Click);
    Answer(*this, answered_, onConfirm_);
}

void ConfirmPanelMediator::OnRegister() {
    Listen(view->Events(), ConfirmPanelEvent::Confirm, &ConfirmPanelMediator::OnConfirm);
    Listen(view->Events(), ConfirmPanelEvent::Cancel, &ConfirmPanelMediator::OnCancel);
    onConfirm_ = screenModel->OnConfirm();
    onCancel_ = screenModel->OnCancel();
    view->SetTitle(screenModel->Title());
    view->SetDescription(screenModel->Description());
    view->SetConfirmButtonLabel(screenModel->ButtonLabel());
    view->SetCancelButtonLabel(screenModel->CancelButtonLabel());
    view->SetIconName(screenModel->Icon());
}

void ConfirmPanelMediator::OnConfirm() {
    if (answered_) return;
    Dispatch(GameEvent::PlayAudio, AudioClipType::Click);
    Answer(*this, answered_, onConfirm_);
}

// Differs from confirming in the callback alone; the panel is destroyed either way.
void ConfirmPanelMediator::OnCancel() {
    if (answered_) return;
    Dispatch(GameEvent::PlayAudio, AudioClipType::Click);
    Answer(*this, answered_, onCancel_);
}

void AdPanelMediator::OnRegister() {
    Listen(view->dispatcher, AdPanelView::ResultEvent, &AdPanelMediator::OnResult);
    onConfirm_ = screenModel->OnConfirm();
    onCancel_ = screenModel->OnCancel();
    if (view->Image) view->Image->sprite = screenModel->Sprite();
}

// Anything other than `Confirm` counts as cancelling, so an unexpected value never follows the
// advert.
void AdPanelMediator::OnResult(std::int16_t answer) {
    Answer(*this, answered_, answer == AdPanelView::Confirm ? onConfirm_ : onCancel_);
}

}  // namespace dustline

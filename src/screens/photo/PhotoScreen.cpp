/*
 * Takes a picture of the screen without its own buttons and offers it for sharing. A shoot click
 * hides the buttons and starts a routine that waits for the frame to end, reads it back, shares
 * it, logs it and shows the buttons again. The flag busy_ keeps a second shot from starting
 * meanwhile, and left_ lets the screen be left only once.
 */
#include "screens/photo/PhotoScreen.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/localisation/Localisation.h"
#include "engine/render/Capture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Members.h"
#include "frame/events/GameEvent.h"
#include "frame/types/GameTypes.h"
#include "frame/vehicle/VehicleVo.h"

namespace dustline {
namespace {

const Registered<PhotoScreenView> kPhotoScreenView;

// A button the template does not provide is skipped.
void ShowButtons(const PhotoScreenView& view, bool shown) {
    for (const Ref<SceneObject>& button : {view.ShootButton, view.BackButton}) {
        if (button) button->SetActive(shown);
    }
}

}  // namespace

void PhotoScreenView::Describe(Members& members) {
    members.Field("ShootButton", ShootButton);
    members.Field("BackButton", BackButton);
    members.Handler("OnShootClick", &PhotoScreenView::OnShootClick);
    members.Handler("OnBackClick", &PhotoScreenView::OnBackClick);
}

void PhotoScreenView::Hide() { ShowButtons(*this, false); }
void PhotoScreenView::Show() { ShowButtons(*this, true); }

void PhotoScreenView::OnUpdate() {
    if (Input::KeyPressed(Key::Escape)) dispatcher.Dispatch(PhotoScreenEvent::Back);
}

void PhotoScreenMediator::OnRegister() {
    Listen(view->dispatcher, PhotoScreenEvent::Back, &PhotoScreenMediator::OnBack);
    Listen(view->dispatcher, PhotoScreenEvent::Shoot, &PhotoScreenMediator::OnShoot);
}

void PhotoScreenMediator::OnShoot() {
    if (busy_) return;
    busy_ = true;
    // Has to come before the routine starts, as the picture is whatever the frame holds when it
    // ends.
    view->Hide();
    Run(Capture());
}

Routine PhotoScreenMediator::Capture() {
    co_await EndOfFrame();  // the frame is drawn without the buttons by now
    Picture frame = Capture::ReadFrame();
    // The pixel buffer is moved, not copied, so frame.rgba must not be read after this.
    const std::shared_ptr<Texture> photo = Texture::FromPixels(frame.width, frame.height, std::move(frame.rgba));
    shareService->Share(Localisation::Text("PhotoShareMessage"), *photo, "", Application::ProductName());
    const std::shared_ptr<VehicleVo>& car = vehicleModel->CurrentVehicle();
    // Without a current vehicle the picture is logged under id 0.
    applicationLogger->TakePhoto(car ? car->Id : 0, playerModel->LastLevelIndex(), playerModel->Coin());
    busy_ = false;
    view->Show();
}

void PhotoScreenMediator::OnBack() {
    if (left_) return;
    left_ = true;
    // A capture still waiting for its frame must not resume and touch the view once the screen is
    // destroyed.
    StopRoutines();
    Dispatch(ScreenEvent::ChangeScreen, GameElement::Back);
    Dispatch(GameEvent::PlayAudio, AudioClipType::Click);
    Destroy(Ref<SceneObject>(&Owner()));
}

}  // namespace dustline

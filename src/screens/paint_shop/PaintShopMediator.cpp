/*
 * Connects the paint tab to the player's cash, the current car and the stored purchases. Showing
 * the tab loads the car's record and marks the buttons from it; a tapped colour goes to the
 * vehicle model and onto the car. Buying then takes the colour from that model and the index from
 * the view's last event, so a tap has to come before a purchase. The record in memory belongs to
 * one car and is loaded again when the vehicle changes.
 */
#include "screens/paint_shop/PaintShopMediator.h"

#include <fmt/core.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "frame/config/GameConfig.h"
#include "frame/events/GameEvent.h"
#include "frame/player/VehicleStateVo.h"
#include "screens/garage/CarPaint.h"

namespace dustline {
namespace {

constexpr const char* kLockName = "LockImage";
constexpr const char* kBoughtName = "BoughtImage";

// The lock is switched as a whole object, but the bought mark through its image alone, so that
// object's active state stays as it is. A button that lacks either child is left without it.
void MarkBought(SceneObject& button, bool bought) {
    if (const Ref<SceneObject> lock = button.FindChild(kLockName)) lock->SetActive(!bought);
    if (const Ref<SceneObject> mark = button.FindChild(kBoughtName)) {
        if (Ref<Image> image = mark->Get<Image>()) image->SetEnabled(bought);
    }
}

}  // namespace

// Each channel is rounded to three decimals: 0.12345 is written as 0.123.
std::string ColorText(Color color) {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", color.r, color.g, color.b, color.a);
}

std::string PaintShopMediator::CarName() const {
    const std::shared_ptr<VehicleVo>& car = vehicleModel->CurrentVehicle();
    return car ? car->Name : std::string();
}

// Both registering and enabling lead here, so the guard returns early while the view or dispatcher
// is not there yet or the tab is hidden. Marking comes last because it needs both the record and
// the buttons.
void PaintShopMediator::SetUp() {
    if (!view || !dispatcher || !view->Owner().Active()) return;
    colorButtons_.clear();
    Listen(view->dispatcher, PaintShopEvent::ChangeColor, &PaintShopMediator::OnChangeColor);
    Listen(view->dispatcher, PaintShopEvent::Paint, &PaintShopMediator::OnPaint);
    Listen(view->dispatcher, PaintShopEvent::CheckIfUserBought, &PaintShopMediator::CheckUserBought);
    Listen(view->dispatcher, PaintShopEvent::GetColorIndex, &PaintShopMediator::GetColorIndex);
    Listen(GameEvent::VehicleChanged, &PaintShopMediator::OnVehicleChanged);
    carPaintInfo_ = CarPaintInfo::Load(CarName());
    colorButtons_ = view->ColorButtons();
    CheckWhichColorIsUserBought();
}

void PaintShopMediator::CloseAllColors() {
    for (const Ref<SceneObject>& button : colorButtons_) {
        if (button) MarkBought(*button, false);
    }
}

// Everything is locked first, so marks of the previous car do not remain. Buttons are found by
// stored index, and an index with no button is skipped, such as 12 among 10 buttons.
void PaintShopMediator::CheckWhichColorIsUserBought() {
    CloseAllColors();
    for (int index : carPaintInfo_.purchasedIndexes) {
        if (index >= 0 && index < static_cast<int>(colorButtons_.size()) && colorButtons_[index])
            MarkBought(*colorButtons_[index], true);
    }
}

void PaintShopMediator::CheckCarRecord() {
    carPaintInfo_ = CarPaintInfo::Load(CarName());
    CheckWhichColorIsUserBought();
}

void PaintShopMediator::CheckUserBought() {
    CheckCarRecord();
    CheckWhichColorIsUserBought();
}

// A colour already bought is saved as the car's paint at once; one not yet bought is only
// previewed and leaves the saved paint alone.
void PaintShopMediator::OnChangeColor(Color color) {
    vehicleModel->SetColor(color);
    if (carPaintInfo_.Owns(color)) CarPaint::Save(CarName(), color);
    if (const Ref<SceneObject> car = vehicleModel->Vehicle()) CarPaint::Apply(*car, color);
    Dispatch(GameEvent::ChangeColor);
}

void PaintShopMediator::OnPaint() {
    const Color color = vehicleModel->Color();
    const std::string name = CarName();
    if (carPaintInfo_.Owns(color)) {
        // Bought before: it is applied again for nothing.
        CarPaint::Save(name, color);
        if (view->paintButton) view->paintButton->SetActive(false);
        return;
    }
    const int price = GameConfig::Get().PaintPrice;
    // The check comes before any change, so a player short of cash loses nothing and no purchase
    // is recorded.
    if (!playerModel->HasCash(price)) {
        Dispatch(GameEvent::PlayAudio, AudioClipType::InvalidClick);
        Dispatcher& context = *dispatcher;
        // The callback holds the context's dispatcher and not this mediator, so that dispatcher
        // has to live as long as the callback can be called.
        screenModel->ShowEarnCoinPanel([&context] { OnConfirmEarnCoin(context); });
        return;
    }
    playerModel->CashOut(price);
    const std::shared_ptr<VehicleVo>& car = vehicleModel->CurrentVehicle();
    if (car) {
        if (const std::shared_ptr<VehicleStateVo> owned = playerModel->GetVehicleById(car->Id))
            owned->Color = ColorText(color);
    }
    appLogger->ColorPurchased(ColorText(color), static_cast<int>(levelModel->GetLevelList().size()),
                              playerModel->Coin());
    // The cash and the owned car's colour text have changed by now, so a save made on this event
    // can include both.
    Dispatch(GameEvent::SaveGame);
    // The index is the one that the view sent with the last tapped colour. Adding has to come
    // before the marking and the saving below, which both read the record.
    carPaintInfo_.Add(color, currentColorIndex_);
    CarPaint::Save(name, color);
    CheckWhichColorIsUserBought();
    carPaintInfo_.Save(name);
    if (view->paintButton) view->paintButton->SetActive(false);
}

void PaintShopMediator::OnConfirmEarnCoin(Dispatcher& context) {
    context.Dispatch(AdEvent::ShowRewardedAd, RewardType::Coin);
}

}  // namespace dustline

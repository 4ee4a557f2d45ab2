#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/VirtualDevice.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "frame/contexts/MainSceneTest.h"
#include "frame/events/GameEvent.h"
#include "frame/player/IPlayerModel.h"
#include "frame/scenes/ISceneModel.h"
#include "frame/vehicle/IVehicleModel.h"
#include "screens/garage_hub/GarageScreenView.h"

namespace dustline {

/// The game started as a player starts it, up to the garage hub over the stage with the first car on it.
class GarageSceneTest : public MainSceneTest {
protected:
    /// For a player who has answered the privacy question; a first launch asks it over the hub.
    bool OpenGarage() {
        Preferences::SetInt(GarageScreenView::kPrivacyKey, 1);
        return Launch() &&
               RunUntil([] { return Scenes::FindComponent<GarageScreenView>() && Get<IVehicleModel>().Vehicle(); }, 10);
    }
    static Ref<GarageScreenView> Hub() { return Scenes::FindComponent<GarageScreenView>(); }
    static Dispatcher& Events() { return Main().GetDispatcher(); }
    /// The sounds asked for from now on, in order.
    std::vector<AudioClipType>& Sounds() { return Payloads<AudioClipType>(GameEvent::PlayAudio); }
    /// The screens changed to from now on, in order.
    std::vector<GameElement>& ScreenChanges() { return Payloads<GameElement>(ScreenEvent::ChangeScreen); }
    template <class T, class E>
    std::vector<T>& Payloads(E value) {
        auto heard = std::make_shared<std::vector<T>>();
        kept_.push_back(heard);
        Events().AddListener(value, Listener(heard.get(), [list = heard.get()](const Event& event) {
                                 if (const T* data = event.TryData<T>()) list->push_back(*data);
                             }));
        return *heard;
    }
    /// Presses and releases a key, a frame each.
    void Press(const char* key) {
        VirtualDevice::SetKey(key, true);
        RunFrames(1);
        VirtualDevice::SetKey(key, false);
        RunFrames(1);
    }

private:
    std::vector<std::shared_ptr<void>> kept_;
};

}  // namespace dustline

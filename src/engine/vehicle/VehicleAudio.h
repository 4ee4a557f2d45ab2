#pragma once

#include "engine/scene/Component.h"

namespace dustline {

class AudioSource;
class VehicleController;

/// The engine's sound: its pitch follows the revs and its volume the load. Disabled, it is silent.
class VehicleAudio final : public Component {
public:
    /// A looping engine sound.
    Ref<AudioSource> engine;
    float idlePitch = 0.7f;
    float maxPitch = 2.0f;  // at full revs
    float idleVolume = 0.35f;
    float loadVolume = 0.8f;  // at full load
    /// Per second, how quickly the sound follows the engine.
    float response = 8;

    void Describe(Members& members) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdate() override;

    Ref<VehicleController> vehicle_;
    float pitch_ = 0;
    float volume_ = 0;
};

}  // namespace dustline

/*
 * Eases an audio source's pitch and volume towards targets taken from the vehicle's revs and load.
 * The eased values are kept here and not read back from the source, so disabling can mute it and
 * enabling can restore the last sound.
 */
#include "engine/vehicle/VehicleAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/vehicle/VehicleController.h"

namespace dustline {
namespace {

const Registered<VehicleAudio> kVehicleAudio;

}  // namespace

void VehicleAudio::OnCreate() {
    vehicle_ = Owner().GetInParents<VehicleController>();
    if (!engine) engine = Owner().Get<AudioSource>();
    pitch_ = idlePitch;
    volume_ = idleVolume;
}

void VehicleAudio::OnEnable() {
    if (engine) {
        engine->pitch = pitch_;
        engine->volume = volume_;
    }
}

void VehicleAudio::OnDisable() {
    if (engine) engine->volume = 0;
}

void VehicleAudio::OnUpdate() {
    if (!vehicle_ || !engine) return;
    // The clamp keeps a long frame from overshooting: at response 8 a 0.02 s frame covers 0.16 of
    // the gap, and one of 0.125 s or more lands on the target.
    const float follow = Clamp01(response * Time::Delta());
    pitch_ = Lerp(pitch_, Lerp(idlePitch, maxPitch, vehicle_->Revs()), follow);
    volume_ = Lerp(volume_, Lerp(idleVolume, loadVolume, vehicle_->Load()), follow);
    engine->pitch = pitch_;
    engine->volume = volume_;
}

void VehicleAudio::Describe(Members& members) {
    members.Field("engine", engine);
    members.Field("idlePitch", idlePitch);
    members.Field("maxPitch", maxPitch);
    members.Field("idleVolume", idleVolume);
    members.Field("loadVolume", loadVolume);
    members.Field("response", response);
}

}  // namespace dustline

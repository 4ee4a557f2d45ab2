/*
 * Plays and stops sound sources by index, driven by game events that the mediator passes on to the
 * view.
 */
#include "frame/audio/AudioManager.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Members.h"
#include "frame/audio/AudioManagerMediator.h"
#include "frame/events/GameEvent.h"

namespace dustline {
namespace {
const Registered<AudioManager> kAudioManager;
}

void AudioManager::Play(int index) {
    // The list may be shorter than the clip type's range or have empty slots; such an index is
    // ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= sources.size() || !sources[index]) return;
    sources[index]->Play();
}

void AudioManager::Stop(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= sources.size() || !sources[index]) return;
    sources[index]->Stop();
}

void AudioManager::Describe(Members& members) { members.Field("sources", sources); }

void AudioManagerMediator::OnRegister() {
    Listen(GameEvent::PlayAudio, &AudioManagerMediator::OnPlay);
    Listen(GameEvent::StopAudio, &AudioManagerMediator::OnStop);
    Listen(GameEvent::Inited, &AudioManagerMediator::OnInited);
}

// The clip's numeric value is the index, so reordering the enum or the list changes which sound
// plays.
void AudioManagerMediator::OnPlay(AudioClipType clip) { view->Play(static_cast<int>(clip)); }
void AudioManagerMediator::OnStop(AudioClipType clip) { view->Stop(static_cast<int>(clip)); }

void AudioManagerMediator::OnInited() {
    if (const std::shared_ptr<SettingsVo>& settings = playerModel->Settings()) Audio::SetVolume(settings->Volume);
    // Listens for the first Inited only, so a later one does not set the volume from the settings
    // again.
    StopListening(*dispatcher, GameEvent::Inited, &AudioManagerMediator::OnInited);
}

}  // namespace dustline

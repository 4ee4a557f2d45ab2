#pragma once

#include "frame/audio/AudioManager.h"
#include "frame/player/IPlayerModel.h"
#include "mvc/Mediator.h"

namespace dustline {

/// Plays `GameEvent::PlayAudio` and stops `GameEvent::StopAudio`, whose payload is an `AudioClipType`; at the first
/// `GameEvent::Inited` it gives the listener the saved volume.
class AudioManagerMediator final : public Mediator<AudioManager> {
public:
    Inject<IPlayerModel> playerModel{this};

protected:
    void OnRegister() override;

private:
    void OnPlay(AudioClipType clip);
    void OnStop(AudioClipType clip);
    void OnInited();
};

}  // namespace dustline

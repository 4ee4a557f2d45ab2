#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace dustline {

/// Plays clips on its object. Sound is not placed in space: every source is heard alike.
/// Without a sound device it is silent, but it still keeps time, so `IsPlaying` and `Time` read as they would.
class AudioSource final : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0 to 1, times the listener's volume
    float pitch = 1;   // playback speed: 2 is an octave up and twice as fast
    bool loop = false;
    bool playOnEnable = true;

    /// The clip from its start, even if it is already playing.
    void Play();
    /// Also ends the one-shots.
    void Stop();
    /// Plays `sound` over whatever else plays, once, with the source's pitch and `volume` times the source's.
    void PlayOneShot(std::shared_ptr<AudioClip> sound, float volume = 1);
    /// The clip or a one-shot is playing.
    bool IsPlaying() const;
    /// The clip's position, s.
    float Time() const;
    void SetTime(float seconds);

    AudioSource();
    ~AudioSource() override;
    void Describe(Members& members) override;

private:
    friend struct AudioSourceAccess;
    struct Voice;

    void OnEnable() override;
    void OnDisable() override;

    std::unique_ptr<Voice> voice_;                  // the clip's
    std::vector<std::unique_ptr<Voice>> oneShots_;  // until they end
};

}  // namespace dustline

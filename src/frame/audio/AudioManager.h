#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "frame/types/GameTypes.h"
#include "mvc/View.h"

namespace dustline {

/// The game's sound effects: one prepared source per `AudioClipType`, at the index of its value.
class AudioManager final : public View {
public:
    std::vector<Ref<AudioSource>> sources;
    /// Where the sound files lay when they were authored; nothing reads it.
    std::string RootPath = "Assets/Audio";

    /// From the start, even if it is playing; nothing for an index without a source.
    void Play(int index);
    void Stop(int index);

    void Describe(Members& members) override;
};

}  // namespace dustline

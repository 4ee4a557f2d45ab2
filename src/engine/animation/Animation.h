#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Component.h"

namespace dustline {

/// Plays one clip at a time on its object.
class Animation final : public Component {
public:
    std::vector<std::shared_ptr<AnimationClip>> clips;  // the first is the default
    bool playOnEnable = false;
    bool realTime = false;  // keeps playing while the time scale is 0

    /// The default clip, or the one of that name. A clip that is playing goes on.
    void Play(std::string_view name = {});
    /// From its start, whether it is playing or not.
    void Restart(std::string_view name = {});
    /// Leaves the values as they are.
    void Stop();
    /// Stops, and shows the clip's first frame.
    void Rewind();
    bool IsPlaying() const { return playing_; }
    /// In place of the clips' own. `Once` ends a looping clip after its current pass.
    void SetWrapMode(WrapMode wrap) { wrap_ = wrap; }

    /// Raises an error for a track or an event of any clip that leads nowhere.
    void Verify();
    void Describe(Members& members) override;

private:
    enum class Channel { Position, Rotation, Scale, Field };
    struct Binding {
        Ref<Component> component;
        Channel channel = Channel::Field;
        float* field = nullptr;
        int floats = 0;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    const std::shared_ptr<AnimationClip>& FindClip(std::string_view name) const;
    Binding Bind(const AnimationClip::Track& track) const;
    void Select(const std::shared_ptr<AnimationClip>& clip);
    void Show(float time);

    std::shared_ptr<AnimationClip> clip_;
    std::vector<Binding> bindings_;  // one per track of the clip
    std::optional<WrapMode> wrap_;
    float time_ = 0;
    bool playing_ = false;
    bool backwards_ = false;
    bool atStart_ = false;
};

}  // namespace dustline

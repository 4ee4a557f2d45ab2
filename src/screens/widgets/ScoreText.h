#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/scene/SceneObject.h"

namespace dustline {

class AudioSource;
class Label;

/// A number that counts toward its target on its label, ticking its sound at every visible change, and sends
/// "NextAnimation" up the hierarchy when it arrives.
class ScoreText final : public Component {
public:
    /// The share of the remaining distance covered each frame, times the time scale.
    float Duration = 0.3f;
    bool AutoPlay = false;
    /// "0": whole numbers; "0.0", "0.00": that many decimals.
    std::string Format = "0";
    std::string PreText;
    std::string PostText;
    Color EndColor = kWhite;
    bool ChangeColor = false;

    void Describe(Members& members) override;

    float Value() const { return value_; }
    /// Sets the target; counts at once under `AutoPlay`.
    void SetValue(float target);
    void Play();
    void Finish();
    bool Animating() const { return animating_; }

private:
    void OnFirstFrame() override;
    void OnUpdate() override;
    void ShowValue();
    /// Also before the first frame, for a counter played as soon as it is made.
    void Bind();

    Ref<Label> text_;
    Ref<AudioSource> audioSource_;
    float value_ = 0;
    float targetValue_ = 0;
    bool animating_ = false;
    std::string tempText_;
};

/// Lets the end of an animation clip pass "NextAnimation" up the hierarchy.
class TriggerNextAnimation final : public Component {
public:
    void Describe(Members& members) override;
    void PlayNext();
};

}  // namespace dustline

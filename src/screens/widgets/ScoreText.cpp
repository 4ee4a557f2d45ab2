/*
 * Counts a shown number toward its target and then passes the turn on with "NextAnimation".
 * `SetValue` stores the target, `Play` starts the count, `OnUpdate` moves it frame by frame and
 * `Finish` ends it.
 */
#include "screens/widgets/ScoreText.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/Members.h"
#include "engine/ui/Label.h"
#include "screens/widgets/NumberFormat.h"

namespace dustline {
namespace {

const Registered<ScoreText> kScoreText;
const Registered<TriggerNextAnimation> kTriggerNextAnimation;

constexpr float kArrived = 0.01f;

}  // namespace

void ScoreText::Describe(Members& members) {
    members.Field("Duration", Duration);
    members.Field("AutoPlay", AutoPlay);
    members.Field("Format", Format);
    members.Field("PreText", PreText);
    members.Field("PostText", PostText);
    members.Field("EndColor", EndColor);
    members.Field("ChangeColor", ChangeColor);
    members.Handler("Play", &ScoreText::Play);
    members.Handler("Finish", &ScoreText::Finish);
}

void ScoreText::Bind() {
    if (!text_) text_ = Owner().Get<Label>();
    if (!audioSource_) audioSource_ = Owner().Get<AudioSource>();
}

void ScoreText::OnFirstFrame() {
    Bind();
    AutoPlay = false;
    Duration = 0.3f;
    Format = "0";
}

void ScoreText::SetValue(float target) {
    targetValue_ = target;
    if (AutoPlay) Play();
}

void ScoreText::Play() {
    Bind();
    // A number already at its target, such as 0 coins, finishes at once; without that the message
    // would never be sent and the sequence would wait for it.
    if (std::abs(value_ - targetValue_) > kArrived) {
        animating_ = true;
    } else {
        Finish();
    }
}

void ScoreText::Finish() {
    Bind();
    if (ChangeColor && text_) text_->color = EndColor;
    // The flag is cleared before the message goes out, so a receiver that calls `Play` again isn't
    // undone.
    animating_ = false;
    Owner().SendMessageUp("NextAnimation");
}

void ScoreText::OnUpdate() {
    if (!animating_) return;
    // The share is taken per frame: at 0.3, a count from 0 to 100 shows 30, 51, then 66. The clamp
    // keeps a high time scale from overshooting.
    const float share = Clamp01(Duration * Time::Scale());
    value_ += (targetValue_ - value_) * share;
    const bool arrived = std::abs(targetValue_ - value_) < kArrived;
    // The steps keep shrinking, so the last hundredth is jumped to land on the exact target.
    if (arrived) value_ = targetValue_;
    ShowValue();
    if (arrived) Finish();
}

void ScoreText::ShowValue() {
    tempText_ = PreText + FormatNumber(value_, Format) + PostText;
    // A step that leaves the rounded text alone, such as 4.6 to 5.2 under "0", makes no sound.
    if (!text_ || text_->Text() == tempText_) return;
    text_->SetText(tempText_);
    if (audioSource_) {
        audioSource_->Stop();
        audioSource_->Play();
    }
}

void TriggerNextAnimation::Describe(Members& members) { members.Handler("PlayNext", &TriggerNextAnimation::PlayNext); }

void TriggerNextAnimation::PlayNext() { Owner().SendMessageUp("NextAnimation"); }

}  // namespace dustline

/*
 * Plays keyframed clips on a scene object and its children. Selecting a clip resolves each track
 * once into a binding, a component plus a channel or a raw field address, and the bindings stay
 * parallel to the clip's tracks by index. Each update moves the clip time forwards or backwards,
 * sends the events passed on the way, and then samples the tracks into their targets. Starting a
 * clip goes through Restart, which selects, resets the time and shows the first pose at once.
 */
#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WorldInternals.h"

namespace dustline {
namespace {

const Registered<Animation> kAnimation;

// A clip can wrap only so often within one frame.
constexpr int kMaxPassesPerFrame = 64;

}  // namespace

void Animation::Describe(Members& members) {
    members.Field("clips", clips);
    members.Field("playOnEnable", playOnEnable);
    members.Field("realTime", realTime);
}

// An empty name picks the first clip that isn't null, and of two clips with the same name the
// first wins. It throws rather than return a null clip. The reference points into the clips list,
// so it lasts only until that list changes.
const std::shared_ptr<AnimationClip>& Animation::FindClip(std::string_view name) const {
    for (const auto& clip : clips) {
        if (clip && (name.empty() || clip->name == name)) return clip;
    }
    if (name.empty()) throw Error("\"{}\" has no animation clip", Name());
    throw Error("\"{}\" has no animation clip named \"{}\"", Name(), name);
}

void Animation::Play(std::string_view name) {
    const std::shared_ptr<AnimationClip>& clip = FindClip(name);
    // Asking again for the clip that is playing leaves its time alone. A clip that was stopped or
    // has run out starts over from 0.
    if (clip == clip_ && playing_) return;
    Restart(name);
}

void Animation::Restart(std::string_view name) {
    // Select comes first because it can throw: a missing clip or a broken track then leaves the
    // current playback as it was.
    Select(FindClip(name));
    time_ = 0;
    backwards_ = false;
    // Lets the first update also send events placed at exactly time 0, which the open lower bound
    // would otherwise skip.
    atStart_ = true;
    playing_ = true;
    Show(0);
}

void Animation::Stop() { playing_ = false; }

void Animation::Rewind() {
    playing_ = false;
    if (!clip_ && !clips.empty()) Select(FindClip({}));
    time_ = 0;
    backwards_ = false;
    if (clip_) Show(0);
}

void Animation::Verify() {
    for (const auto& clip : clips) {
        if (!clip) throw Error("\"{}\" lists an empty animation clip", Name());
        // The binding is thrown away; the call matters for the error it raises when a path,
        // component or field doesn't resolve.
        for (const AnimationClip::Track& track : clip->tracks) Bind(track);
        for (const AnimationClip::Event& event : clip->events) {
            const auto& components = Owner().Components();
            if (std::none_of(components.begin(), components.end(),
                             [&](const auto& component) { return component->HasHandler(event.handler); }))
                throw Error("clip {}: nothing on \"{}\" has the handler {}", clip->name, Name(), event.handler);
        }
    }
}

void Animation::OnEnable() {
    if (playOnEnable && !clips.empty()) Restart();
}

void Animation::OnDisable() { playing_ = false; }

Animation::Binding Animation::Bind(const AnimationClip::Track& track) const {
    SceneObject* target = track.path.empty() ? &Owner() : Owner().FindChild(track.path).Get();
    if (!target)
        throw Error("a track of {} leads to \"{}\", which \"{}\" lacks", clip_ ? clip_->name : "a clip", track.path,
                    Name());
    Binding binding;
    // Position, rotation and scale keep the transform as their component, which the casts in Show
    // rely on.
    binding.component = Ref<Component>(target->GetTransform());
    if (track.property == "position") {
        binding.channel = Channel::Position;
        return binding;
    }
    if (track.property == "rotation") {
        binding.channel = Channel::Rotation;
        return binding;
    }
    if (track.property == "scale") {
        binding.channel = Channel::Scale;
        return binding;
    }
    const auto dot = track.property.find('.');
    if (dot == std::string::npos)
        throw Error("\"{}\" is no property: animate position, rotation, scale or Component.field", track.property);
    // The split is at the first dot: "Lamp.range" looks for the class "Lamp" and its field
    // "range". The first component of exactly that class is used.
    const std::string className = track.property.substr(0, dot);
    const std::string fieldName = track.property.substr(dot + 1);
    for (const auto& component : target->Components()) {
        if (World::Internals::ClassName(typeid(*component)) != className) continue;
        Members members;
        component->Describe(members);
        const Members::FieldEntry* field = members.FindField(fieldName);
        if (!field) throw Error("{} on \"{}\" has no field {}", className, target->Name(), fieldName);
        if (field->type->floats == 0)
            throw Error("{}.{} is neither a number, a vector nor a colour, so it cannot be animated", className,
                        fieldName);
        // The field address points into the component, so the reference is kept beside it to tell
        // whether the component still exists.
        binding.component = Ref<Component>(*component);
        binding.channel = Channel::Field;
        binding.field = static_cast<float*>(field->address);
        binding.floats = field->type->floats;
        return binding;
    }
    throw Error("\"{}\" has no {} to animate", target->Name(), className);
}

void Animation::Select(const std::shared_ptr<AnimationClip>& clip) {
    std::vector<Binding> bindings;
    // The clip is switched before binding so that a binding error names the new clip. If a track
    // fails, the old clip comes back and its bindings were never touched.
    const std::shared_ptr<AnimationClip> previous = std::exchange(clip_, clip);
    try {
        for (const AnimationClip::Track& track : clip->tracks) bindings.push_back(Bind(track));
    } catch (...) {
        clip_ = previous;
        throw;
    }
    bindings_ = std::move(bindings);
}

void Animation::Show(float time) {
    std::vector<Component*> changed;
    for (std::size_t i = 0; i < bindings_.size() && i < clip_->tracks.size(); ++i) {
        const Binding& binding = bindings_[i];
        Component* component = binding.component.Get();
        if (!component) continue;
        const Vec4 value = clip_->tracks[i].Sample(time);
        switch (binding.channel) {
            case Channel::Position: static_cast<Transform*>(component)->SetLocalPosition(Vec3(value)); break;
            case Channel::Rotation: static_cast<Transform*>(component)->SetLocalEulerAngles(Vec3(value)); break;
            case Channel::Scale: static_cast<Transform*>(component)->SetLocalScale(Vec3(value)); break;
            case Channel::Field:
                // A sample holds four floats and the field takes as many as it has: three floats
                // take value[0] to value[2].
                for (int f = 0; f < binding.floats; ++f) binding.field[f] = value[f];
                if (std::find(changed.begin(), changed.end(), component) == changed.end()) changed.push_back(component);
                break;
        }
    }
    // Told after all tracks are written, and once per component, so one with several animated
    // fields sees them all at their new values.
    for (Component* component : changed) Guarded([&] { component->OnFieldsChanged(); });
}

void Animation::OnUpdate() {
    if (!playing_ || !clip_) return;
    // A local owner keeps the clip alive while handlers run, even if one of them selects another
    // clip.
    const std::shared_ptr<AnimationClip> clip = clip_;
    const WrapMode wrap = wrap_.value_or(clip->wrap);
    const float length = clip->length;
    float remaining = realTime ? Time::RealDelta() : Time::Delta();
    bool fromStart = std::exchange(atStart_, false);

    // Calls the events passed between two times; false once a handler has switched to another clip or stopped.
    auto fire = [&](float from, float to, bool inclusive) {
        const bool forwards = to >= from;
        std::vector<std::string> due;
        for (const AnimationClip::Event& event : clip->events) {
            // The start of the span is excluded and its end included, so an event on the boundary
            // between two frames is sent once.
            const bool passed = forwards ? (event.time > from || (inclusive && event.time == from)) && event.time <= to
                                         : event.time < from && event.time >= to;
            if (passed) due.push_back(event.handler);
        }
        if (!forwards) std::reverse(due.begin(), due.end());
        for (const std::string& handler : due) {
            Owner().SendMessage(handler);
            if (clip_ != clip || !playing_ || !Alive()) return false;
        }
        return true;
    };

    // A long frame can cross the clip's ends several times, one pass per crossing. With Loop,
    // length 1, time 0.9 and a delta of 0.3, the first pass sends events up to 1 and leaves 0.2;
    // the second starts from 0 and ends at 0.2. Time left over after the last pass is dropped.
    for (int pass = 0; pass < kMaxPassesPerFrame; ++pass) {
        if (!backwards_) {
            const float to = time_ + remaining;
            if (to < length) {
                if (!fire(time_, to, fromStart)) return;
                time_ = to;
                break;
            }
            if (!fire(time_, length, fromStart)) return;
            remaining = to - length;
            fromStart = false;
            if (wrap == WrapMode::Once) {
                time_ = length;
                playing_ = false;
                break;
            }
            if (wrap == WrapMode::Loop) {
                time_ = 0;
                // Jumping back to 0 passes the start anew, so events at 0 are due again on every
                // lap.
                fromStart = true;
            } else {
                time_ = length;
                // The turn happens at the end itself: events there were just sent, and the
                // backward span excludes its starting point, so they aren't sent twice.
                backwards_ = true;
            }
        } else {
            const float to = time_ - remaining;
            if (to > 0) {
                if (!fire(time_, to, false)) return;
                time_ = to;
                break;
            }
            if (!fire(time_, 0, false)) return;
            remaining = -to;
            time_ = 0;
            // Events at 0 went out on the way back, and fromStart is false here, so the forward
            // pass doesn't repeat them.
            backwards_ = false;
        }
        // A clip without length would use up no time in a pass, so one pass is enough.
        if (length <= 0) break;
    }
    Show(time_);
}

}  // namespace dustline

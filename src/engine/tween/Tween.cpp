#include "engine/tween/Tween.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"

namespace dustline {
namespace {

struct Moving {
    Ref<Component> owner;
    float seconds = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool realTime = false;
    std::function<void(float)> step;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

struct State {
    std::map<std::uint64_t, Moving> tweens;  // by id, so the later one writes last
    std::uint64_t nextId = 1;
};

PerRun<State> state;

Moving* Find(std::uint64_t id) {
    if (!state.IfCreated()) return nullptr;
    const auto found = state->tweens.find(id);
    return found == state->tweens.end() ? nullptr : &found->second;
}

/// A tween of one of a transform's values. It takes its start value when it first steps, so that a later tween
/// carries on from where an earlier one has brought the value.
template <class Value, class Read, class Write, class Blend>
Tween Animate(Transform& transform, Value target, float seconds, Read read, Write write, Blend blend) {
    auto start = std::make_shared<std::optional<Value>>();
    Ref<Transform> owner(transform);
    return Tween::Start(transform, seconds, [=](float t) {
        if (!*start) *start = read(*owner);
        write(*owner, blend(**start, target, t));
    });
}

Vec3 LerpVec3(Vec3 from, Vec3 to, float t) { return LerpUnclamped(from, to, t); }

}  // namespace

Tween Tween::Start(const Component& owner, float seconds, std::function<void(float)> step) {
    const std::uint64_t id = state->nextId++;
    Moving& moving = state->tweens[id];
    moving.owner = Ref<Component>(const_cast<Component*>(&owner));
    moving.seconds = seconds;
    moving.step = std::move(step);
    return Tween(id);
}

Tween Tween::To(const Component& owner, float& value, float target, float seconds) {
    auto start = std::make_shared<std::optional<float>>();
    float* const field = &value;
    return Start(owner, seconds, [field, start, target](float t) {
        if (!*start) *start = *field;
        *field = LerpUnclamped(**start, target, t);
    });
}

Tween Tween::Move(Transform& transform, Vec3 position, float seconds) {
    return Animate(transform, position, seconds, std::mem_fn(&Transform::Position),
                   std::mem_fn(&Transform::SetPosition), LerpVec3);
}

Tween Tween::Rotate(Transform& transform, Quat rotation, float seconds) {
    return Animate(transform, rotation, seconds, std::mem_fn(&Transform::Rotation),
                   std::mem_fn(&Transform::SetRotation), Slerp);
}

Tween Tween::RotateLocal(Transform& transform, Quat rotation, float seconds) {
    return Animate(transform, rotation, seconds, std::mem_fn(&Transform::LocalRotation),
                   std::mem_fn(&Transform::SetLocalRotation), Slerp);
}

Tween Tween::Scale(Transform& transform, Vec3 scale, float seconds) {
    return Animate(transform, scale, seconds, std::mem_fn(&Transform::LocalScale),
                   std::mem_fn(&Transform::SetLocalScale), LerpVec3);
}

Tween Tween::LookAt(Transform& transform, Vec3 point, float seconds) {
    auto ends = std::make_shared<std::optional<std::pair<Quat, Quat>>>();
    Ref<Transform> owner(transform);
    return Start(transform, seconds, [owner, ends, point](float t) {
        if (!*ends) {
            const Quat start = owner->Rotation();
            const Vec3 forward = point - owner->Position();
            *ends = std::pair(start, glm::dot(forward, forward) > 1e-12f ? LookRotation(forward) : start);
        }
        owner->SetRotation(Slerp((*ends)->first, (*ends)->second, t));
    });
}

void Tween::StopAll(const Component& owner) {
    if (!state.IfCreated()) return;
    std::erase_if(state->tweens, [&](const auto& entry) { return entry.second.owner.Id() == owner.Id(); });
}

Tween Tween::SetEase(Ease ease) const {
    if (Moving* moving = Find(id_)) moving->ease = ease;
    return *this;
}

Tween Tween::InRealTime() const {
    if (Moving* moving = Find(id_)) moving->realTime = true;
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> call) const {
    if (Moving* moving = Find(id_)) moving->onUpdate = std::move(call);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> call) const {
    if (Moving* moving = Find(id_)) moving->onComplete = std::move(call);
    return *this;
}

bool Tween::Running() const { return Find(id_) != nullptr; }

void Tween::Stop() const {
    if (state.IfCreated()) state->tweens.erase(id_);
}

void Tween::StepAll() {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, moving] : state->tweens) ids.push_back(id);
    for (const std::uint64_t id : ids) {
        Moving* moving = Find(id);
        if (!moving) continue;
        const Component* owner = moving->owner.Get();
        if (!owner) {
            state->tweens.erase(id);
            continue;
        }
        if (Scenes::IsSuspended(owner->Owner())) continue;
        moving->elapsed += moving->realTime ? Time::RealDelta() : Time::Delta();
        const float progress = moving->seconds > 0 ? Clamp01(moving->elapsed / moving->seconds) : 1.0f;
        // The calls may stop this tween or start others, so each is held outside the entry while it runs, and the
        // entry is looked up again after it.
        std::function<void(float)> step = std::move(moving->step);
        const float eased = Eased(moving->ease, progress);
        bool ran = Guarded([&] { step(eased); });
        moving = Find(id);
        if (!moving) continue;
        moving->step = std::move(step);
        if (ran && moving->onUpdate) {
            std::function<void()> call = std::move(moving->onUpdate);
            ran = Guarded(call);
            moving = Find(id);
            if (!moving) continue;
            moving->onUpdate = std::move(call);
        }
        if (!ran || progress >= 1) {
            std::function<void()> complete = ran ? std::move(moving->onComplete) : nullptr;
            state->tweens.erase(id);
            if (complete) Guarded(complete);
        }
    }
}

}  // namespace dustline

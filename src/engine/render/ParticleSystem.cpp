/*
 * Simulates particles on the CPU and keeps them in one unordered vector, from which the drawing
 * side reads positions, colours and bounds. Each update first ages and moves the living, then
 * turns the emission rate into births. Steady emission and bursts both end in Birth, which alone
 * applies the particle limit. The quality level's particle share scales the rate, the bursts and
 * the limit alike.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderLists.h"
#include "engine/scene/Members.h"
#include "engine/scene/Transform.h"

namespace dustline {
namespace {

const Registered<ParticleSystem> kParticleSystem;

struct Seed {
    std::uint64_t value = 0x9e3779b97f4a7c15ull;
};
PerRun<Seed> nextSeed;

}  // namespace

void ParticleSystem::Describe(Members& members) {
    members.Field("playOnStart", playOnStart);
    members.Field("looping", looping);
    members.Field("duration", duration);
    members.Field("emissionRate", emissionRate);
    members.Field("lifetime", lifetime);
    members.Field("lifetimeSpread", lifetimeSpread);
    members.Field("startSpeed", startSpeed);
    members.Field("speedSpread", speedSpread);
    members.Field("startSize", startSize);
    members.Field("endSize", endSize);
    members.Field("startColor", startColor);
    members.Field("endColor", endColor);
    members.Field("gravity", gravity);
    members.Field("drag", drag);
    members.Field("shape", shape);
    members.Field("coneAngle", coneAngle);
    members.Field("radius", radius);
    members.Field("worldSpace", worldSpace);
    members.Field("maxParticles", maxParticles);
    members.Field("additive", additive);
    members.Field("texture", texture);
    members.Handler("Play", &ParticleSystem::Play);
    members.Handler("Emit", &ParticleSystem::Emit);
    members.Handler("SetEmitting", &ParticleSystem::SetEmitting);
}

void ParticleSystem::OnCreate() {
    // Each system draws its own numbers, so that effects never disturb the game's random sequence.
    nextSeed->value = nextSeed->value * 6364136223846793005ull + 1442695040888963407ull;
    random_ = Random(nextSeed->value);
    if (playOnStart) Play();
}

void ParticleSystem::OnEnable() {
    if (!onCanvas_) RenderLists::Add(&RenderLists::Lists::particles, this);
}

// The early return keeps a repeated call from listing the system twice. A system that is not
// running is left out here, since OnEnable lists it later.
void ParticleSystem::SetOnCanvas(bool onCanvas) {
    if (onCanvas == onCanvas_) return;
    onCanvas_ = onCanvas;
    RenderLists::Remove(&RenderLists::Lists::particles, this);
    if (!onCanvas_ && Running()) RenderLists::Add(&RenderLists::Lists::particles, this);
}

// The living particles go, but `emitting_` and `elapsed_` stay, so a system enabled again carries
// on emitting where it stopped.
void ParticleSystem::OnDisable() {
    RenderLists::Remove(&RenderLists::Lists::particles, this);
    particles_.clear();
}

void ParticleSystem::Play() {
    emitting_ = true;
    elapsed_ = 0;
    owed_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

// Passing true while already emitting does not restart the clock; only a change from off to on
// goes through Play.
void ParticleSystem::SetEmitting(bool emitting) {
    if (emitting && !emitting_) Play();
    emitting_ = emitting;
}

void ParticleSystem::Emit(int count) {
    const float share = Quality::Current().particleShare;
    // Rounded up so that a small burst never vanishes at low quality: with a share of 0.25, 1
    // gives 1 and 10 gives 3. A negative count gives none.
    const int born = static_cast<int>(std::ceil(static_cast<float>(std::max(count, 0)) * share));
    for (int i = 0; i < born; ++i) Birth();
}

void ParticleSystem::Birth() {
    const int limit =
        std::max(1, static_cast<int>(static_cast<float>(maxParticles) * Quality::Current().particleShare));
    // A birth over the limit is dropped, not postponed: callers count it as done.
    if (static_cast<int>(particles_.size()) >= limit) return;
    Vec3 direction;
    Vec3 position;
    if (shape == EmitShape::Sphere) {
        direction = Normalized(random_.InsideUnitSphere());
        if (direction == Vec3(0)) direction = kUp;
        position = direction * (radius * random_.Value());
    } else {
        // The square root keeps births from crowding the axis: a draw of 0.25 gives half of
        // `coneAngle`. Position reuses `around`, so particles lean away from the axis on the side
        // where they are born.
        const float spread = Radians(coneAngle) * std::sqrt(random_.Value());
        const float around = random_.Range(0.0f, 2 * kPi);
        direction = {std::sin(spread) * std::cos(around), std::sin(spread) * std::sin(around), std::cos(spread)};
        const float distance = radius * std::sqrt(random_.Value());
        position = Vec3(std::cos(around), std::sin(around), 0) * distance;
    }
    const float speed = startSpeed * (1 + speedSpread * random_.Range(-1.0f, 1.0f));
    Particle particle;
    // The floor keeps the later divisions by `lifetime` away from zero, whatever the spread.
    particle.lifetime = std::max(0.05f, lifetime * (1 + lifetimeSpread * random_.Range(-1.0f, 1.0f)));
    particle.size = startSize;
    if (worldSpace) {
        const Transform& transform = GetTransform();
        particle.position = transform.TransformPoint(position);
        particle.velocity = transform.TransformDirection(direction) * speed;
    } else {
        particle.position = position;
        particle.velocity = direction * speed;
    }
    particles_.push_back(particle);
}

void ParticleSystem::OnUpdate() {
    const float delta = Time::Delta();
    // Particles in the object's space need gravity turned into that space, or a tilted object
    // would make them fall sideways.
    const Vec3 fall = (worldSpace ? Vec3(0, -gravity, 0) : GetTransform().InverseTransformDirection({0, -gravity, 0}));
    // Held at zero so that strong drag in a long frame stops a particle instead of reversing it.
    const float keep = std::max(0.0f, 1 - drag * delta);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& particle = particles_[i];
        particle.age += delta;
        if (particle.age >= particle.lifetime) {
            // The last particle fills the gap, so removal is cheap but order is lost. `i` stays,
            // because the one moved in has not been stepped yet.
            particle = particles_.back();
            particles_.pop_back();
            continue;
        }
        particle.velocity = (particle.velocity + fall * delta) * keep;
        particle.position += particle.velocity * delta;
        particle.size = Lerp(startSize, endSize, particle.age / particle.lifetime);
        ++i;
    }
    if (!emitting_) return;
    elapsed_ += delta;
    if (!looping && elapsed_ > duration) {
        emitting_ = false;
        return;
    }
    // Fractions carry over between frames: 10 a second at 0.016 s owes 0.16 a frame, so the
    // seventh frame births one and keeps 0.12. Newborns miss this frame's step and are first seen
    // at age 0.
    owed_ += emissionRate * Quality::Current().particleShare * delta;
    for (; owed_ >= 1; owed_ -= 1) Birth();
}

Vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return worldSpace ? particle.position : GetTransform().TransformPoint(particle.position);
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    return Lerp(startColor, endColor, Clamp01(particle.age / particle.lifetime));
}

Bounds ParticleSystem::WorldBounds() const {
    Bounds bounds;
    float largest = 0;
    for (const Particle& particle : particles_) {
        bounds.Add(WorldPosition(particle));
        largest = std::max(largest, particle.size);
    }
    // Positions are centres, so the box grows by the largest size on every side. With no particles
    // it stays empty.
    if (!bounds.Empty()) {
        bounds.min -= Vec3(largest);
        bounds.max += Vec3(largest);
    }
    return bounds;
}

}  // namespace dustline

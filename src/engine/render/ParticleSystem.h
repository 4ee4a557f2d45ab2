#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace dustline {

enum class EmitShape { Cone, Sphere };

/// Many small camera-facing quads that are born, move, grow, fade and die: dust, fire, smoke, sparks. The quality
/// level lowers how many are born.
class ParticleSystem final : public Component {
public:
    bool playOnStart = true;
    bool looping = true;
    float duration = 5;           // s of emission, when not looping
    float emissionRate = 10;      // particles a second
    float lifetime = 2;           // s
    float lifetimeSpread = 0.3f;  // share of the lifetime by which each one varies
    float startSpeed = 2;         // m/s, along the shape's directions
    float speedSpread = 0.3f;     // share
    float startSize = 0.4f;       // m
    float endSize = 1.2f;         // m, at the end of its life
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};  // each particle moves from one colour to the other over its life
    float gravity = 0;           // m/s², downwards; negative rises
    float drag = 0;              // share of the speed lost each second
    EmitShape shape = EmitShape::Cone;
    float coneAngle = 25;    // degrees from the forward axis
    float radius = 0.1f;     // m, of the area that they are born in
    bool worldSpace = true;  // born particles stay where they are when the object moves
    int maxParticles = 300;
    bool additive = false;  // adds light, for fire and sparks
    /// Null: a soft round puff.
    std::shared_ptr<Texture> texture;

    void Describe(Members& members) override;

    /// Starts emitting from the beginning.
    void Play();
    /// Stops emitting; the living ones finish their lives unless `clear`.
    void Stop(bool clear = false);
    /// Births `count` particles at once, playing or not.
    void Emit(int count);
    void SetEmitting(bool emitting);
    bool IsEmitting() const { return emitting_; }
    /// Emitting, or with particles still alive.
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    struct Particle {
        Vec3 position;  // in the world, or in the object's space when not `worldSpace`
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0;
    };
    const std::vector<Particle>& Particles() const { return particles_; }
    /// In the world, enclosing every living particle.
    Bounds WorldBounds() const;
    /// Where a particle is in the world.
    Vec3 WorldPosition(const Particle& particle) const;
    /// Its colour at its age.
    Color ColorOf(const Particle& particle) const;
    /// Drawn by the UI into the canvas above it rather than by the cameras into the world; its sizes, speeds and
    /// distances are then in canvas units.
    void SetOnCanvas(bool onCanvas);
    bool OnCanvas() const { return onCanvas_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdate() override;
    void Birth();

    std::vector<Particle> particles_;
    Random random_;
    bool emitting_ = false;
    bool onCanvas_ = false;
    float elapsed_ = 0;  // s since Play
    float owed_ = 0;     // particles due but not yet born
};

}  // namespace dustline

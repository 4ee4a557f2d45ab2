/*
 * Marks the particle system on the same object when created, then reads its particles afresh at
 * each Build and turns them into quads of the canvas mesh.
 */
#include "engine/ui/CanvasParticles.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace dustline {
namespace {

const Registered<CanvasParticles> kCanvasParticles;

}  // namespace

CanvasParticles::CanvasParticles() {
    // White keeps the particles' own colours, as the two are multiplied.
    color = kWhite;
    raycastTarget = false;
}

void CanvasParticles::OnCreate() {
    Graphic::OnCreate();
    if (const Ref<ParticleSystem> system = System()) system->SetOnCanvas(true);
}

Ref<ParticleSystem> CanvasParticles::System() const { return Owner().Get<ParticleSystem>(); }

void CanvasParticles::Build(GraphicMesh& mesh) {
    const Ref<ParticleSystem> system = System();
    if (!system || system->ParticleCount() == 0) return;
    // Changes the texture itself, so whatever else draws with it stops repeating too.
    if (system->texture && system->texture->Repeats()) system->texture->SetRepeats(false);
    mesh.texture = system->texture;
    const Color tinted = DrawnColor();
    const Transform& transform = GetTransform();
    for (const ParticleSystem::Particle& particle : system->Particles()) {
        // World positions are brought into the object's space, which the mesh uses; local ones are
        // in it already. Depth is dropped, and the size is taken as it is.
        const Vec3 at = system->worldSpace ? transform.InverseTransformPoint(particle.position) : particle.position;
        const Vec2 half(particle.size * 0.5f);
        const Vec2 centre(at.x, at.y);
        mesh.AddQuad(Rect{centre - half, centre + half}, Rect{{0, 0}, {1, 1}}, system->ColorOf(particle) * tinted);
    }
}

}  // namespace dustline

#pragma once

#include "engine/ui/Graphic.h"

namespace dustline {

class ParticleSystem;

/// Draws the particle system on its object into its canvas, in the canvas's order, instead of into the world: each
/// living particle a square of its size and colour, in canvas units around the object, showing the system's
/// texture (a plain square without one), tinted by `color`. It lets the pointer through unless
/// `raycastTarget` is set.
class CanvasParticles final : public Graphic {
public:
    CanvasParticles();

    void Build(GraphicMesh& mesh) override;

protected:
    void OnCreate() override;

private:
    Ref<ParticleSystem> System() const;
};

}  // namespace dustline

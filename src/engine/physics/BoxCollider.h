/*
 * Adds a settable box size to Collider and hands it on, as a ColliderShape, to the physics code.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace dustline {

class BoxCollider final : public Collider {
public:
    /// m, full extents.
    Vec3 Size() const { return size_; }
    void SetSize(Vec3 size);

    ColliderShape Shape() const override;
    void Describe(Members& members) override;

private:
    Vec3 size_{1};
};

}  // namespace dustline

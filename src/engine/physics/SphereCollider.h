#pragma once

#include "engine/physics/Collider.h"

namespace dustline {

/// Scaled by the largest of its object's scales.
class SphereCollider final : public Collider {
public:
    float Radius() const { return radius_; }  // m
    void SetRadius(float radius);

    ColliderShape Shape() const override;
    void Describe(Members& members) override;

private:
    float radius_ = 0.5f;
};

}  // namespace dustline

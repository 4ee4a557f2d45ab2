#pragma once

#include "engine/physics/Collider.h"

namespace dustline {

/// A cylinder with round ends.
class CapsuleCollider final : public Collider {
public:
    float Radius() const { return radius_; }  // m
    void SetRadius(float radius);
    /// m, from end to end; never less than twice the radius.
    float Height() const { return height_; }
    void SetHeight(float height);
    /// The axis of its length: 0 x, 1 y, 2 z.
    int Direction() const { return direction_; }
    void SetDirection(int axis);

    ColliderShape Shape() const override;
    void Describe(Members& members) override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

}  // namespace dustline

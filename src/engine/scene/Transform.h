#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace dustline {

enum class Space { Local, World };
/// Which pose an object keeps when it changes its parent.
enum class Keep { WorldPose, LocalPose };

/// An object's place in the hierarchy and in space. Beneath a mirrored parent, world rotations are mirrored too.
class Transform final : public Component {
public:
    Vec3 LocalPosition() const { return position_; }
    Quat LocalRotation() const { return rotation_; }
    Vec3 LocalScale() const { return scale_; }
    /// Each angle in [0, 360).
    Vec3 LocalEulerAngles() const { return ToEuler(rotation_); }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

    Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
    Quat Rotation() const;
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    /// Exact unless an unevenly scaled parent shears it; negative on a mirrored axis.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    void SetPose(Vec3 position, Quat rotation);

    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }

    void Translate(Vec3 offset, Space space = Space::Local);
    void Rotate(Vec3 degrees, Space space = Space::Local);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 point, Vec3 up = kUp);

    const Mat4& LocalToWorld() const {
        if (stale_) Refresh();
        return world_;
    }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// By the rotation alone.
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Inverse(Rotation()) * world; }
    /// Changes whenever the world matrix may have.
    std::uint32_t Revision() const {
        if (stale_) Refresh();
        return revision_;
    }

    Ref<Transform> Parent() const { return parent_; }
    /// An empty parent makes it a top-level object of its scene.
    void SetParent(Ref<Transform> parent, Keep keep = Keep::WorldPose);
    /// True for the transform itself as well.
    bool IsWithin(const Transform& ancestor) const;

    int ChildCount() const { return static_cast<int>(children_.size()); }
    /// Raises an error when there is no such child.
    Transform& Child(int index) const;
    /// The live list: copy it before a loop that adds, moves or removes children at once.
    const std::vector<Transform*>& Children() const { return children_; }
    /// A direct child by name, active or not; "A/B" goes deeper.
    Ref<Transform> Find(std::string_view path) const;
    int SiblingIndex() const;
    /// Clamped to the siblings there are.
    void SetSiblingIndex(int index);

private:
    friend class SceneObject;
    friend class World;

    void Invalidate();
    void Refresh() const;

    Vec3 position_;
    Quat rotation_;
    Vec3 scale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable Mat4 world_;
    mutable Quat worldRotation_;
    mutable Vec3 worldSigns_{1};  // -1 on each axis that is mirrored in the world
    mutable std::uint32_t revision_ = 0;
    mutable bool stale_ = true;
};

}  // namespace dustline

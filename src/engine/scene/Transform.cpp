/*
 * Keeps poses lazily in a tree of transforms: setters change local values and mark the subtree
 * stale, and Refresh works out the world matrix, rotation and signs when something reads them.
 * World-space setters convert their input through the parent and end in the local setters.
 * Mirroring is tracked apart from rotation, as a sign per axis, because a quaternion cannot hold a
 * flip. SetParent relinks the object through World::Internals and can run component callbacks
 * before it returns.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WorldInternals.h"

namespace dustline {
namespace {

// Zero counts as positive: {-2, 0, 3} gives {-1, 1, 1}.
Vec3 Signs(Vec3 scale) { return {scale.x < 0 ? -1.0f : 1.0f, scale.y < 0 ? -1.0f : 1.0f, scale.z < 0 ? -1.0f : 1.0f}; }

/// The rotation as seen through a mirror that flips the axes of `signs`; its own inverse.
Quat Mirrored(Quat rotation, Vec3 signs) {
    // With signs {-1, 1, 1} the x part stays while y and z change sign, so a turn of 30 degrees
    // about y becomes one of -30.
    return {rotation.w, rotation.x * signs.y * signs.z, rotation.y * signs.x * signs.z, rotation.z * signs.x * signs.y};
}

Vec3 Column(const Mat4& matrix, int index) { return Vec3(matrix[index]); }

}  // namespace

void Transform::SetLocalPosition(Vec3 position) {
    position_ = position;
    Invalidate();
}

void Transform::SetLocalRotation(Quat rotation) {
    // Kept at unit length because repeated products drift, and a top-level transform uses this
    // value unchanged as its world rotation.
    rotation_ = Normalized(rotation);
    Invalidate();
}

void Transform::SetLocalScale(Vec3 scale) {
    scale_ = scale;
    Invalidate();
}

Quat Transform::Rotation() const {
    if (stale_) Refresh();
    return worldRotation_;
}

Vec3 Transform::WorldScale() const {
    const Mat4& world = LocalToWorld();
    // Read straight from the cache, which LocalToWorld has just refreshed. The dot products are
    // signed lengths: without a parent, a scale of -2 on x comes back as -2, where a plain length
    // would give 2.
    const Quat rotation = worldRotation_;
    return {glm::dot(Column(world, 0), rotation * kRight), glm::dot(Column(world, 1), rotation * kUp),
            glm::dot(Column(world, 2), rotation * kForward)};
}

void Transform::SetPosition(Vec3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation) {
    // Solves the product in Refresh for the local rotation: the parent's rotation comes off first,
    // then its mirroring.
    SetLocalRotation(parent_ ? Mirrored(Inverse(parent_->Rotation()) * rotation, parent_->worldSigns_) : rotation);
}

void Transform::SetPose(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::Translate(Vec3 offset, Space space) {
    // A local offset is turned but not scaled, so its length is in world units even on a scaled
    // object.
    SetPosition(Position() + (space == Space::Local ? Rotation() * offset : offset));
}

void Transform::Rotate(Vec3 degrees, Space space) {
    if (space == Space::Local) {
        SetLocalRotation(rotation_ * FromEuler(degrees));
    } else {
        SetRotation(FromEuler(degrees) * Rotation());
    }
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = AngleAxis(degrees, axis);
    const Vec3 position = point + turn * (Position() - point);
    SetPose(position, turn * Rotation());
}

void Transform::LookAt(Vec3 point, Vec3 up) {
    const Vec3 forward = point - Position();
    // Closer than about 1e-6 units there is no usable direction, and the rotation stays as it is.
    if (glm::dot(forward, forward) > 1e-12f) SetRotation(LookRotation(forward, up));
}

Vec3 Transform::TransformPoint(Vec3 local) const { return dustline::TransformPoint(LocalToWorld(), local); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return dustline::TransformPoint(Inverse(LocalToWorld()), world);
}

void Transform::SetParent(Ref<Transform> parent, Keep keep) {
    // An empty reference is a valid request for the top level; one that holds an id but no longer
    // leads to an object is an error.
    if (parent.Id() != ObjectId() && !parent) RaiseEmptyReference("Ref [with T = Transform]");
    Transform* const target = parent.Get();
    // An object without parent or scene goes on even for an empty target, so that it gets attached
    // to a scene.
    if (target == parent_ && (target || Owner().GetScene())) return;
    if (target && target->IsWithin(*this))
        throw Error("\"{}\" cannot go below \"{}\", which lies below it", Owner().Name(), target->Owner().Name());

    // Pose and scene are copied before Unlink, which clears the parent link and the scene pointer
    // they depend on.
    const Mat4 world = LocalToWorld();
    const Quat worldRotation = Rotation();
    Scene* const scene = Owner().GetScene();
    World::Internals::Unlink(Owner());
    if (target) {
        World::Internals::Link(Owner(), *target);
    } else {
        World::Internals::AttachToScene(Owner(), scene ? *scene : World::Internals::CreationScene());
    }

    if (keep == Keep::WorldPose) {
        // This also refreshes the target, so its worldSigns_ are current below. With the target at
        // x = 2, unturned and unscaled, an object at world x = 5 gets local x = 3.
        const Mat4 local = target ? Inverse(target->LocalToWorld()) * world : world;
        const Quat rotation =
            target ? Mirrored(Inverse(target->Rotation()) * worldRotation, target->worldSigns_) : worldRotation;
        position_ = Vec3(local[3]);
        rotation_ = Normalized(rotation);
        // Only the part of each column along its own axis is kept, since three scale factors
        // cannot hold a shear.
        scale_ = {glm::dot(Column(local, 0), rotation_ * kRight), glm::dot(Column(local, 1), rotation_ * kUp),
                  glm::dot(Column(local, 2), rotation_ * kForward)};
    }
    Invalidate();
    // Comes last because it may call components, which then find the new parent and pose in place.
    World::Internals::RefreshActive(Owner());
}

bool Transform::IsWithin(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->parent_) {
        if (at == &ancestor) return true;
    }
    return false;
}

Transform& Transform::Child(int index) const {
    if (index < 0 || index >= ChildCount())
        throw Error("\"{}\" has {} children and so no child {}", Owner().Name(), ChildCount(), index);
    return *children_[static_cast<std::size_t>(index)];
}

Ref<Transform> Transform::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Transform* at = this;
    while (at && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // A trailing slash leaves nothing to look up, so "A/" finds the same child as "A".
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        if (name == "..") {
            next = at->parent_;
        } else if (name == ".") {
            next = at;
        } else {
            // Among children of the same name the first in sibling order wins.
            for (const Transform* child : at->children_) {
                if (child->Owner().Name() == name) {
                    next = child;
                    break;
                }
            }
        }
        at = next;
    }
    return at ? Ref<Transform>(const_cast<Transform*>(at)) : nullptr;
}

int Transform::SiblingIndex() const {
    if (parent_) {
        const auto& siblings = parent_->children_;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    const Scene* scene = Owner().GetScene();
    if (!scene) return 0;
    const auto& roots = scene->Roots();
    return static_cast<int>(std::find(roots.begin(), roots.end(), &Owner()) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [&](auto& list, auto* item) {
        const auto at = std::find(list.begin(), list.end(), item);
        if (at == list.end()) return;
        list.erase(at);
        // The index counts in the list without the item: in A, B, C, moving A to 1 gives B, A, C,
        // and moving it to 9 puts it last.
        const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, item);
    };
    if (parent_) {
        move(parent_->children_, this);
    } else if (Scene* scene = Owner().GetScene()) {
        move(World::Internals::RootsOf(*scene), &Owner());
    }
}

void Transform::Invalidate() {
    // This holds because Refresh brings the parent up to date before its child, so a fresh
    // transform never lies below a stale one.
    if (stale_) return;  // then so is every transform below it
    stale_ = true;
    for (Transform* child : children_) child->Invalidate();
}

void Transform::Refresh() const {
    const Mat4 local = ComposeMatrix(position_, rotation_, scale_);
    if (parent_) {
        world_ = parent_->LocalToWorld() * local;
        // The parent's matrix was fetched first, so its cached rotation and signs are current.
        // Mirrored carries the parent's flips past the local rotation, which reverses turns about
        // the axes it affects.
        worldRotation_ = Normalized(parent_->worldRotation_ * Mirrored(rotation_, parent_->worldSigns_));
        worldSigns_ = parent_->worldSigns_ * Signs(scale_);
    } else {
        world_ = local;
        worldRotation_ = rotation_;
        worldSigns_ = Signs(scale_);
    }
    // Several changes between two reads count as one, because only a refresh raises the number.
    ++revision_;
    stale_ = false;
}

}  // namespace dustline

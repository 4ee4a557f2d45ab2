#pragma once

#include "engine/scene/SceneObject.h"

namespace dustline {

/// Negates the x scale of the piece's root: the parent of the object that carries the piece's components.
inline void MirrorPieceRoot(SceneObject& part) {
    Ref<SceneObject> root = part.Parent();
    if (!root) throw Error("{} has no piece root to mirror", part.Name());
    Transform& transform = root->GetTransform();
    const Vec3 scale = transform.LocalScale();
    transform.SetLocalScale(Vec3(-scale.x, scale.y, scale.z));
}

}  // namespace dustline

/*
 * Copies the children into a list of references before destroying them, so the loop never walks a
 * child list that changes under it.
 */
#include "screens/widgets/DestroyChildren.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace dustline {

void DestroyChildrenNow(Transform& parent) {
    std::vector<Ref<SceneObject>> children;
    for (Transform* child : parent.Children()) children.emplace_back(&child->Owner());
    for (const Ref<SceneObject>& child : children) DestroyNow(child);  // an empty one is passed over
}

}  // namespace dustline

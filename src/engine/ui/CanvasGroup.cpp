/*
 * Combines the enabled groups from an object upwards, as far as the first that ignores its
 * parents: alphas multiply, and a flag stays true only if each group on the way agrees.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Members.h"
#include "engine/scene/SceneObject.h"

namespace dustline {
namespace {
const Registered<CanvasGroup> kCanvasGroup;
}

void CanvasGroup::Describe(Members& members) {
    members.Field("alpha", alpha);
    members.Field("interactable", interactable);
    members.Field("blocksRaycasts", blocksRaycasts);
    members.Field("ignoreParentGroups", ignoreParentGroups);
}

GroupEffect GroupsOf(const SceneObject& object) {
    GroupEffect effect;
    for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
        for (const auto& component : at->Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            // A disabled group is passed over whole, its ignoreParentGroups included.
            if (!group || !group->Enabled()) continue;
            effect.alpha *= group->alpha;
            effect.interactable = effect.interactable && group->interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
            // Tested after the group's own values are counted, since it shuts out the others, not
            // itself.
            if (group->ignoreParentGroups) return effect;
        }
    }
    return effect;
}

}  // namespace dustline

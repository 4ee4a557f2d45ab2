#pragma once

#include "engine/scene/Component.h"

namespace dustline {

class SceneObject;

/// Fades, disables or hides from the pointer everything at and below its object, together.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Stops the groups above it from reaching down here.
    bool ignoreParentGroups = false;

    void Describe(Members& members) override;
};

/// What the groups at and above an object add up to.
struct GroupEffect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupEffect GroupsOf(const SceneObject& object);

}  // namespace dustline

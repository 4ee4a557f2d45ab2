#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace dustline {

class Transform;

/// A ready-made run of road pieces that the editor places as one piece and then breaks up: every object of its
/// tree whose name holds "_" (the road pieces) becomes a piece of the level in its own right.
class PresetObject final : public Component {
public:
    /// The pieces, in the tree's order, taken as the preset comes to life.
    std::vector<Ref<SceneObject>> childObjects;

    /// Moves each piece under `parent`, where it stands, and appends it to `pieces`. The preset itself stays.
    void BreakAllChilds(Transform& parent, std::vector<Ref<SceneObject>>& pieces);

    void Describe(Members& members) override;

protected:
    void OnCreate() override;
};

}  // namespace dustline

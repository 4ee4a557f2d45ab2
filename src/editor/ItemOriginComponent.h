#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace dustline {

/// Marks an object that the level editor may select: what kind of item it is, the pieces it joins, and the marker
/// that shows it selected. Outside the editor's scene it takes itself away.
class ItemOriginComponent final : public Component {
public:
    bool isRoadObject = false;
    bool isDecorationRock = false;
    bool isGround = false;
    /// The neighbouring road pieces, as the road ordering found them.
    Ref<SceneObject> previousPiece, nextPiece;
    /// Visited by the current ordering walk; linked to its neighbours.
    bool isSorted = false, isReorganized = false;
    /// How high above the item's origin the selection marker bobs, in m.
    float height = 6;

    /// The items of the editor's scene in the order they came; those destroyed read as empty until they are pruned.
    /// The box selection looks through it.
    static std::vector<Ref<ItemOriginComponent>>& AllMySelectables();
    /// The items that the box selection chose.
    static std::vector<Ref<ItemOriginComponent>>& CurrentlySelected();

    bool Selected() const { return bool(marker_); }
    /// Shows a marker bobbing above the item, its own, so that any number of items can show theirs. Again in a
    /// later frame it goes on.
    void SelectObject();
    /// Takes the marker away.
    void DeSelectObject();
    /// Chosen by the box selection: joins the editor's multi-selection.
    void OnSelect();
    /// Let go of: leaves the multi-selection, marker and all.
    void OnDeselect();
    /// Lets go of every item that the box selection chose.
    static void DeSelectAll();

    void Describe(Members& members) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnUpdate() override;

    Ref<SceneObject> marker_;
    float phase_ = 0;
};

}  // namespace dustline

#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace dustline {

/// Marks an object that the level editor may select: what kind of item it is, the pieces it joins, and the pulse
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

    bool Selected() const { return selected_; }
    /// Shows the selection marker bobbing above the item; again in a later frame it goes on.
    void SelectObject();
    /// Takes the marker away.
    void DeSelectObject();

    void Describe(Members& members) override;

protected:
    void OnCreate() override;

private:
    void OnUpdate() override;

    bool selected_ = false;
    float phase_ = 0;
};

}  // namespace dustline

#pragma once

#include "engine/scene/SceneObject.h"

namespace dustline {

/// Turns a curved road piece into its mirror image, so that a right-hand bend becomes a left-hand one. The level
/// record keeps that as a negative x scale.
class CurvedRoads final : public Component {
public:
    /// A piece of the newer family, whose pivot lets mirroring its root suffice.
    bool isNewPivot = false;
    /// Older pieces: the part that is mirrored, and the connection point "Tip", which must not be.
    Ref<SceneObject> turnedObject;
    Ref<SceneObject> tipPoint;

    /// Both toggle the mirror; the older piece's tip is left with the scale (-1, 1, 1) either way.
    void TurnLeft() { Mirror(); }
    void TurnRight() { Mirror(); }

    void Describe(Members& members) override;

protected:
    void OnFirstFrame() override;

private:
    void Mirror();
};

}  // namespace dustline

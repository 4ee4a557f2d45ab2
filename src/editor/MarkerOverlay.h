#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace dustline {

/// Draws the level's markers (start, finish and checkpoints, ramps, the road's connection points) as wire shapes
/// over the editor's view, from its main camera, every frame. Only the editor's scene carries it, so the running game
/// never shows them.
class MarkerOverlay final : public Component {
public:
    float lineWidth = 2;  // pixels
    int sortOrder = -10;  // beneath the editor's panels and buttons

    void Describe(Members& members) override;

private:
    void OnLateUpdate() override;
};

}  // namespace dustline

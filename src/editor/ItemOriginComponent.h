#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace dustline {

class Renderer;
class Shader;

/// Marks an object that the level editor may select: what kind of item it is, the pieces it joins, and its look,
/// which a selection makes pulse in the highlight colours and a deselection gives back. Outside the editor's scene
/// it takes itself away.
class ItemOriginComponent final : public Component {
public:
    /// Every active renderer of the item's hierarchy, as it stood before its first frame.
    std::vector<Ref<Renderer>> rendererComp;
    /// The colour the last pulse painted.
    Color selectedColor{1, 1, 1, 1};
    /// The colour a deselection gives back.
    Color defaultColor{1, 1, 1, 1};
    bool isRoadObject = false;
    bool isDecorationRock = false;
    /// Ground pulses white to green, and slower.
    bool isGroundObject = false;
    /// The neighbouring road pieces, as the road ordering found them.
    Ref<SceneObject> previousPiece, nextPiece;
    /// Visited by the current ordering walk; linked to its neighbours.
    bool isSorted = false, isReorganized = false;
    /// One a material, renderer by renderer in material order: what a deselection gives back.
    std::vector<const Shader*> startShaders;

    /// The items of the editor's scene in the order they came; those destroyed read as empty until they are pruned.
    /// The box selection looks through it.
    static std::vector<Ref<ItemOriginComponent>>& AllMySelectables();
    /// The items that the box selection chose.
    static std::vector<Ref<ItemOriginComponent>>& CurrentlySelected();

    /// The highlight at this moment: green to red and back every 0.2 s, ground white to green and back every second.
    static Color PulseColor(bool ground, float seconds);

    /// Paints the item in this moment's highlight colour, under the "Standard" shader; once a frame it pulses.
    void SelectObject();
    /// Gives each material back the default colour and the shader it had.
    void DeSelectObject();
    /// Chosen by the box selection: joins the editor's multi-selection.
    void OnSelect();
    /// Let go of: leaves the multi-selection with its look given back.
    void OnDeselect();
    /// Lets go of every item that the box selection chose.
    static void DeSelectAll();

    void Describe(Members& members) override;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    /// Records the look once, before the first paint if that comes before the first frame.
    void Record();

    bool recorded_ = false;
    std::vector<std::size_t> shaderFrom_;  // where each renderer's materials begin in startShaders
};

}  // namespace dustline

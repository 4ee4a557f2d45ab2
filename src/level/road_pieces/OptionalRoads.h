#pragma once

#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

namespace dustline {

/// Switches a level's road theme: the road pieces' picture and the start and finish mountains' rock.
class OptionalRoads final : public Component {
public:
    /// By theme number.
    std::vector<std::shared_ptr<Texture>> optionalTextures;
    std::shared_ptr<Texture> newMountainTexture;      // the mountains' rock for themes 0, 2 and 3
    std::shared_ptr<Texture> defaultMountainTexture;  // for theme 1
    std::vector<Ref<SceneObject>> roadObjects;
    Ref<SceneObject> roadParent;  // "Road"
    Ref<SceneObject> startLine;   // the mountain "BaslangicDagi" of "StartLine"
    Ref<SceneObject> finishLine;  // the mountain "BitisDagi" of "FinishLine"

    /// Themes 0 to 3 also dress the mountains (their materials 3 and 4); any theme retexures the road, each piece
    /// with a material of its own. Raises an error for a theme without a texture.
    void SetTexture(int textureID);

    void Describe(Members& members) override;

protected:
    void OnFirstFrame() override;
};

}  // namespace dustline

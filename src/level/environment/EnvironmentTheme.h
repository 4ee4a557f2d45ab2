#pragma once

#include <memory>

#include "engine/geometry/Mesh.h"
#include "engine/render/Texture.h"
#include "mvc/Mediator.h"
#include "mvc/View.h"

namespace dustline {

/// A world's look for the level laid in it: its road theme over every road piece, what it stands on, and the lines'
/// slabs, and its own start and finish mountains. Levels are built in the desert's colours; each level that comes while
/// the world stays loaded is dressed again.
class EnvironmentTheme final : public View {
public:
    std::shared_ptr<Texture> roadTexture;  // the theme: a tint that multiplies the road kit's own colours
    std::shared_ptr<Mesh> startMountain;   // in place of the start line's "BaslangicDagi"
    std::shared_ptr<Mesh> finishMountain;  // in place of the finish line's "BitisDagi"

    /// Dresses every road piece (tagged "Road"), line slab and line mountain of the loaded scenes. What the theme
    /// leaves unset stays as it is. Returns the number of renderers changed.
    int Dress();
    /// Hides the world's own scenery (the objects beside this one) that stands where the level's road runs, and
    /// shows again what an earlier level's road hid. Returns the number hidden.
    int ClearTheRoad();

    void Describe(Members& members) override;
};

/// Dresses the level whenever one starts: as the world arrives, and as each level's car arrives.
class EnvironmentThemeMediator final : public Mediator<EnvironmentTheme> {
protected:
    void OnRegister() override;

private:
    void OnStartLevel();
};

}  // namespace dustline

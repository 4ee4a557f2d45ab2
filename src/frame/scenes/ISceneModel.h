#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "frame/types/GameTypes.h"

namespace dustline {

/// The scenes loaded on top of the main scene, at most one per layer, each from its own bundle; and the flags with
/// which the load commands and the level's start coordinate.
class ISceneModel {
public:
    virtual ~ISceneModel() = default;

    /// Queues the scene of that name for its layer. A layer that already holds the same bundle is reloaded in place
    /// when it is the same layer and `reload` is set; otherwise the request is refused with a warning. False only then.
    virtual bool LoadScene(std::string_view name, SceneLayer layer, bool reload = false) = 0;
    /// Unloads the layer's scene and loads it again from the bundle that is still loaded; nothing for an empty layer.
    virtual void ReloadLayer(SceneLayer layer) = 0;
    /// Unloads the layer's scene and its bundle; nothing for an empty layer.
    virtual void Clear(SceneLayer layer) = 0;
    virtual void ClearLayers(std::initializer_list<SceneLayer> layers) = 0;
    /// The scene that the layer holds; empty when it holds none.
    virtual std::string LayerScene(SceneLayer layer) const = 0;
    /// A bundle is being fetched.
    virtual bool Busy() const = 0;

    /// The level's environment scene has started.
    virtual bool EnvironmentLoaded() const = 0;
    virtual void SetEnvironmentLoaded(bool loaded) = 0;
    /// The car has been put into the scene.
    virtual bool CarLoaded() const = 0;
    virtual void SetCarLoaded(bool loaded) = 0;
    /// The garage scene is up.
    virtual bool GarageLoaded() const = 0;
    virtual void SetGarageLoaded(bool loaded) = 0;
    /// The garage tab to open; `Car` at first.
    virtual ShopType GarageShopType() const = 0;
    virtual void SetGarageShopType(ShopType type) = 0;
    /// A level load is under way.
    virtual bool LevelLoading() const = 0;
    virtual void SetLevelLoading(bool loading) = 0;
    virtual GameElement AfterGarageLoadedScreen() const = 0;
    virtual void SetAfterGarageLoadedScreen(GameElement element) = 0;
    /// The environment last asked for; empty after the garage.
    virtual const std::string& LastEnvironment() const = 0;
    virtual void SetLastEnvironment(std::string name) = 0;
};

}  // namespace dustline

#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "frame/scenes/ISceneModel.h"
#include "mvc/ContextRoot.h"
#include "mvc/Dispatcher.h"
#include "mvc/Injection.h"

namespace dustline {

class Bundle;
struct FetchedBundle;

/// One scene request, and once loaded, what a layer holds.
struct SceneLoad {
    std::string Name;       // as the caller gave it: "Garage", "route", "NewLevel", an environment
    std::string SceneName;  // the scene opened: the name with its first letter in upper case
    std::string Path;       // its bundle's location
    SceneLayer Layer = SceneLayer::Middle;
    std::shared_ptr<dustline::Bundle> Bundle;
};

/// The scene's name for a requested name: the first letter in upper case ("route" opens "Route").
std::string SceneNameOf(std::string_view name);

/// Serves scene requests one at a time, in the order they came. Its fetches run on the main context's root, so they
/// outlive the scenes that asked for them. A fetch that fails, or brings a bundle without the scene, is logged as a
/// warning and reported with `LoadFailureEvent`; the layer keeps what it held and the queue goes on.
class SceneModel : public ISceneModel, public Injectable {
public:
    bool LoadScene(std::string_view name, SceneLayer layer, bool reload = false) override;
    void ReloadLayer(SceneLayer layer) override;
    void Clear(SceneLayer layer) override;
    void ClearLayers(std::initializer_list<SceneLayer> layers) override;
    std::string LayerScene(SceneLayer layer) const override;
    bool Busy() const override { return busy_; }

    bool EnvironmentLoaded() const override { return environmentLoaded_; }
    void SetEnvironmentLoaded(bool loaded) override { environmentLoaded_ = loaded; }
    bool CarLoaded() const override { return carLoaded_; }
    void SetCarLoaded(bool loaded) override { carLoaded_ = loaded; }
    bool GarageLoaded() const override { return garageLoaded_; }
    void SetGarageLoaded(bool loaded) override { garageLoaded_ = loaded; }
    ShopType GarageShopType() const override { return garageShopType_; }
    void SetGarageShopType(ShopType type) override { garageShopType_ = type; }
    bool LevelLoading() const override { return levelLoading_; }
    void SetLevelLoading(bool loading) override { levelLoading_ = loading; }
    GameElement AfterGarageLoadedScreen() const override { return afterGarageLoadedScreen_; }
    void SetAfterGarageLoadedScreen(GameElement element) override { afterGarageLoadedScreen_ = element; }
    const std::string& LastEnvironment() const override { return lastEnvironment_; }
    void SetLastEnvironment(std::string name) override { lastEnvironment_ = std::move(name); }

private:
    Inject<ContextRoot> contextRoot_{this};
    Inject<Dispatcher> dispatcher_{this};

    void StartFetch(const std::shared_ptr<SceneLoad>& request);
    Routine Fetch(std::shared_ptr<SceneLoad> request);
    void Failed(const SceneLoad& request, const std::string& cause);
    void GoOn();
    void AddScene(const std::shared_ptr<SceneLoad>& request);

    std::map<SceneLayer, std::shared_ptr<SceneLoad>> layers_;
    std::map<std::string, std::shared_ptr<SceneLoad>> paths_;
    bool busy_ = false;
    std::deque<std::shared_ptr<SceneLoad>> queue_;

    bool environmentLoaded_ = false;
    bool carLoaded_ = false;
    bool garageLoaded_ = false;
    ShopType garageShopType_ = ShopType::Car;
    bool levelLoading_ = false;
    GameElement afterGarageLoadedScreen_ = GameElement::None;
    std::string lastEnvironment_;
};

}  // namespace dustline

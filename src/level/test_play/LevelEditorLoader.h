#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "level/record/LevelData.h"

namespace dustline {

class LevelEditorCommand;
class LevelView;
class VehicleController;

/// Builds the level handed over for test play, from the editor's templates, as its object is created; points the
/// level's start at the built start line, clears the scenery of a "Desert" scene away once, and puts the car
/// back on the start with F5.
class LevelEditorLoader final : public Component {
public:
    Ref<LevelEditorCommand> levelEditorCommand;
    Ref<SceneObject> levelRootObject;
    Ref<SceneObject> environmentRoot;
    std::optional<LevelData> levelData;  // the record that was built
    Ref<LevelView> levelV;
    std::vector<std::shared_ptr<Texture>> optionalTextures;
    /// The pieces built, but for the start and finish lines, in build order.
    std::vector<Ref<SceneObject>> roadObjects;
    Ref<VehicleController> vehicleController;
    Ref<SceneObject> startPoint;
    bool isEnvDestroyed = false;

    void SpawnLevelItems(const LevelData& data);
    /// Stops the car on the start point.
    void ResetCar();
    /// Gives each road piece's first renderer that theme's texture.
    void SetOptionTexture(int id);
    /// A record from "<name>.json" in the data folder; none, with an error logged, when it cannot be read.
    static std::optional<LevelData> GetSceneJson(std::string_view sceneName);

    void Describe(Members& members) override;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void OnUpdate() override;
};

}  // namespace dustline

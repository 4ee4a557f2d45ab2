#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "level/record/LevelData.h"

namespace dustline {

/// Builds the level to be played inside the level scene, from its record "Level<N>" in the levels bundle, as soon
/// as its object is created: before the level scene's context starts and asks for the car.
class LevelLoaderFromJson final : public Component {
public:
    /// The level that the next level scene builds, from 1; set by the level load before the scene loads.
    static int& LevelId();

    /// The record of the last build; none when the levels bundle could not be opened.
    std::optional<LevelData> levelData;
    Ref<SceneObject> levelRootObject;
    Ref<SceneObject> environmentRoot;
    std::vector<TemplatePtr> oldSceneObjects;  // names without "(PivotFix)"
    std::vector<TemplatePtr> newSceneObjects;  // names with "(PivotFix)"
    std::vector<TemplatePtr> environmentObjects;

    /// Reads the record of that name and builds it. A missing bundle is logged and builds nothing; a missing or
    /// damaged record raises an error and builds nothing.
    void LoadLevel(std::string_view levelName);
    /// The record of that name (any ".json" ignored) from the levels bundle; none, with an error logged, when the
    /// bundle cannot be opened.
    static std::optional<LevelData> GetScene(std::string_view levelName);

    void Describe(Members& members) override;

protected:
    void OnCreate() override;
};

}  // namespace dustline

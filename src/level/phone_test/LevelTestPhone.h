#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/ui/Label.h"
#include "level/record/LevelData.h"

namespace dustline {

/// Plays, on a phone, the level that the editor saved as "_TestLevel.json" and a developer serves from a host: on
/// its first frame it downloads the level (the frame waits), hands it over for test play with this scene's
/// templates, and loads "Main" again. A failed download or a damaged level hands over nothing, and the failure panel
/// says why, with a way back to the game.
class LevelTestPhone final : public Component {
public:
    /// Set once a phone test has started.
    static bool& IsOnPhone();

    std::vector<TemplatePtr> newSceneObjects;  // "(PivotFix)" names
    std::vector<TemplatePtr> oldSceneObjects;
    std::vector<TemplatePtr> environmentObjects;
    Ref<SceneObject> levelRootObject;
    Ref<SceneObject> environmentRoot;
    LevelData testData;
    /// Where the test level lies; empty: the deployment's "testLevelUrl".
    std::string testLevelUrl;
    /// Shown, with the cause in its text, when the level cannot be had.
    Ref<SceneObject> failurePanel;
    Ref<Label> failureText;

    void GetSceneAndLoad();
    /// The way back from a failure: the game's first scene, as it opens.
    void BackToMain();
    /// Builds a record here, as the game's builder does but taking nothing away.
    void LoadLevel(const LevelData& data);

    void Describe(Members& members) override;

protected:
    void OnFirstFrame() override;
};

}  // namespace dustline

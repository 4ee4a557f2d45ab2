#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace dustline {

class Bundle;

/// Carries the level editor's template lists into the game's scenes for test play: its object survives scene loads,
/// and only the first one made lives on.
class LevelEditorCommand final : public Component {
public:
    /// What the editor and the phone test hand over besides the templates; nothing in the game reads them.
    struct Flags {
        bool isDirect = false;
        bool isReturnToEditor = false;
        bool isRetry = false;
        int selectedCarId = 1;
    };
    static Ref<LevelEditorCommand> Instance();
    static Flags& HandOff();

    std::string loadingLevel;
    std::vector<TemplatePtr> sceneObjects;  // the pieces test play builds from, both families in one list
    std::vector<TemplatePtr> environmentObjects;
    std::vector<std::shared_ptr<Bundle>> assetBundles;
    int coinCount = 0;

    /// Unloads every bundle of the list, with what was loaded from it; the list keeps them.
    void UnloadAllAssetBundles();
    void AddAssetBundle(std::shared_ptr<Bundle> bundle);

    void Describe(Members& members) override;

protected:
    void OnCreate() override;
};

}  // namespace dustline

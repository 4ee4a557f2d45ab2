/*
 * Keeps one instance for each run, which other code reaches through `Instance`, and unloads the
 * listed asset bundles when the editor's scene loads. The hand-off flags are stored apart from the
 * instance, so they can be read and set without one.
 */
#include "level/test_play/LevelEditorCommand.h"

#include <algorithm>

#include "engine/assets/Bundle.h"
#include "engine/core/PerRun.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"

namespace dustline {
namespace {

const Registered<LevelEditorCommand> kLevelEditorCommand;
PerRun<Ref<LevelEditorCommand>> gInstance;
PerRun<LevelEditorCommand::Flags> gFlags;

constexpr int kEditorSceneIndex = 3;  // in the project's scene list

}  // namespace

Ref<LevelEditorCommand> LevelEditorCommand::Instance() { return *gInstance; }
LevelEditorCommand::Flags& LevelEditorCommand::HandOff() { return *gFlags; }

void LevelEditorCommand::OnCreate() {
    UnloadAllAssetBundles();
    // A later copy takes its whole object with it and returns before it can replace the instance
    // or listen for scene loads.
    if (*gInstance && gInstance->Get() != this) return Destroy(Ref<SceneObject>(Owner()));
    *gInstance = *this;
    // Only an object without a parent is kept by itself.
    if (!Owner().Parent()) Scenes::KeepAcrossLoads(Owner());
    Scenes::Loaded().Connect(*this, [this](const Scene& scene, LoadMode) {
        if (scene.BuildIndex() == kEditorSceneIndex) UnloadAllAssetBundles();
    });
}

void LevelEditorCommand::UnloadAllAssetBundles() {
    for (const std::shared_ptr<Bundle>& bundle : assetBundles) {
        if (bundle) bundle->Unload();
    }
}

void LevelEditorCommand::AddAssetBundle(std::shared_ptr<Bundle> bundle) {
    // Compares pointers, so the same bundle is listed once.
    if (std::find(assetBundles.begin(), assetBundles.end(), bundle) == assetBundles.end())
        assetBundles.push_back(std::move(bundle));
}

void LevelEditorCommand::Describe(Members& members) {
    members.Field("loadingLevel", loadingLevel);
    members.Field("sceneObjects", sceneObjects);
    members.Field("environmentObjects", environmentObjects);
    members.Field("coinCount", coinCount);
    members.Handler("UnloadAllAssetBundles", &LevelEditorCommand::UnloadAllAssetBundles);
}

}  // namespace dustline

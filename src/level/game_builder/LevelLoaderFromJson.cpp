/*
 * Picks a level record out of the levels bundle and rebuilds it under the two root objects.
 * Creation of the component starts the work: the current level id becomes a name, `GetScene` turns
 * the name into a record, and `LoadLevel` keeps that record and passes it to `Rebuild`. The id
 * must therefore be set before the object is created.
 */
#include "level/game_builder/LevelLoaderFromJson.h"

#include "engine/assets/Bundle.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/scene/Members.h"
#include "level/rebuild/Rebuild.h"
#include "level/record/CurrentLevelSaver.h"
#include "level/test_play/LevelEditorCommand.h"

namespace dustline {
namespace {

const Registered<LevelLoaderFromJson> kLevelLoaderFromJson;
PerRun<int> gLevelId;

constexpr std::string_view kLevelsBundle = "levels";

}  // namespace

int& LevelLoaderFromJson::LevelId() { return *gLevelId; }

void LevelLoaderFromJson::OnCreate() {
    // A level handed over from the editor is built by the test-play builder beside this one, in place of the list's.
    if (TestPlayRecord() && LevelEditorCommand::Instance()) return;
    LoadLevel(fmt::format("Level{}", LevelId()));
}

std::optional<LevelData> LevelLoaderFromJson::GetScene(std::string_view levelName) {
    std::string name(levelName);
    // "Level3.json" has 11 characters and is cut to the 6 of "Level3", so adding ".json" again
    // below gives the suffix once for either form of the name.
    if (name.ends_with(".json")) name.resize(name.size() - 5);
    CheckSafeName(name, "A level name");
    std::shared_ptr<Bundle> bundle;
    // The try block covers opening the bundle and nothing else; errors from reading or parsing go
    // on to the caller.
    try {
        bundle = Bundle::Named(kLevelsBundle);
    } catch (const std::exception& error) {
        Log::Warning("{}", error.what());
        Log::Error("[ERROR]: Failed To Load {}.json!", name);
        return std::nullopt;
    }
    const std::string file = name + ".json";
    const bool found = bundle->Has(file);
    const std::string text = found ? bundle->Read(file) : std::string();
    // Levels are read once a load; the bundle is not kept open between them.
    bundle->Unload();
    // Raised only after `Unload`, so that a missing level does not leave the bundle open.
    if (!found) throw Error("the levels bundle holds no level {}", name);
    return ParseLevelData(text, fmt::format("{}:{}", kLevelsBundle, name));
}

void LevelLoaderFromJson::LoadLevel(std::string_view levelName) {
    // An unopened bundle clears the earlier record, while an exception leaves it in place, because
    // the assignment is then not reached.
    levelData = GetScene(levelName);
    if (!levelData) return;
    const RebuildTemplates templates{oldSceneObjects, newSceneObjects, environmentObjects};
    Rebuild(*levelData, levelRootObject.Get(), environmentRoot.Get(), templates);
}

void LevelLoaderFromJson::Describe(Members& members) {
    members.Field("levelRootObject", levelRootObject);
    members.Field("environmentRoot", environmentRoot);
    members.Field("oldSceneObjects", oldSceneObjects);
    members.Field("newSceneObjects", newSceneObjects);
    members.Field("environmentObjects", environmentObjects);
}

}  // namespace dustline

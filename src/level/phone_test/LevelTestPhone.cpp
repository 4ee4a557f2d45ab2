/*
 * Downloads a test level and hands it to the level editor's test play, then moves to the "Main"
 * scene, where it is to be played. The first frame starts this, and an exception on the way is
 * logged and shown on the failure panel instead. The hand-off goes through state shared with
 * `LevelEditorCommand`, which must be filled before the scene load. `LoadLevel` is a separate path
 * that rebuilds a record under this component's own roots.
 */
#include "level/phone_test/LevelTestPhone.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"
#include "level/rebuild/Rebuild.h"
#include "level/record/CurrentLevelSaver.h"
#include "level/test_play/LevelEditorCommand.h"

namespace dustline {
namespace {

const Registered<LevelTestPhone> kLevelTestPhone;
PerRun<bool> gIsOnPhone;

// The name under which a downloaded level is played.
constexpr std::string_view kTestLevelName = "Level1905";

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

bool& LevelTestPhone::IsOnPhone() { return *gIsOnPhone; }

void LevelTestPhone::OnFirstFrame() {
    // Set before the download, so the flag stays true even when the level cannot be played.
    IsOnPhone() = true;
    try {
        GetSceneAndLoad();
    } catch (const std::exception& error) {
        Log::Warning("The test level is not played: {}", error.what());
        // The text and the panel are checked one by one, so either may be left unset.
        if (failureText) failureText->text = error.what();
        if (failurePanel) failurePanel->SetActive(true);
    }
}

void LevelTestPhone::BackToMain() { Scenes::Load("Main"); }

void LevelTestPhone::GetSceneAndLoad() {
    // The component's own address wins; the deployment setting is read only when that is empty.
    const std::string url = testLevelUrl.empty() ? Application::Deployment("testLevelUrl") : testLevelUrl;
    if (url.empty()) throw Error("there is no address of the test level");
    const std::string text = Net::Download(url);
    if (!text.empty()) testData = ParseLevelData(text, url);
    Ref<LevelEditorCommand> command = LevelEditorCommand::Instance();
    // This check comes before the first write to the shared hand-off, so a failure up to here
    // leaves that state as it was.
    if (!command) throw Error("there is no \"LevelEditorCommand\" to hand the test level over with");

    TestPlayRecord() = testData;
    LevelEditorCommand::HandOff().isDirect = true;
    command->loadingLevel = kTestLevelName;
    // The older lines would stand beside the newer ones: test play makes every template of a name.
    command->sceneObjects = newSceneObjects;
    for (const TemplatePtr& piece : oldSceneObjects) {
        // The test matches any part of a name, so an older piece called "StartLine(Old)" would be
        // left out too.
        if (!Contains(piece->Name(), "StartLine") && !Contains(piece->Name(), "FinishLine"))
            command->sceneObjects.push_back(piece);
    }
    command->environmentObjects = environmentObjects;
    Scenes::Load("Main");
}

void LevelTestPhone::LoadLevel(const LevelData& data) {
    // Unlike the hand-off above, this passes the older pieces unfiltered, start and finish lines
    // included.
    Rebuild(data, levelRootObject.Get(), environmentRoot.Get(), {oldSceneObjects, newSceneObjects, environmentObjects},
            RebuildOptions::PhoneTest());
}

void LevelTestPhone::Describe(Members& members) {
    members.Field("newSceneObjects", newSceneObjects);
    members.Field("oldSceneObjects", oldSceneObjects);
    members.Field("environmentObjects", environmentObjects);
    members.Field("levelRootObject", levelRootObject);
    members.Field("environmentRoot", environmentRoot);
    members.Field("testLevelUrl", testLevelUrl);
    members.Field("failurePanel", failurePanel);
    members.Field("failureText", failureText);
    members.Handler("BackToMain", &LevelTestPhone::BackToMain);
}

}  // namespace dustline

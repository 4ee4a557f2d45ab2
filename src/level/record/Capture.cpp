// The capture walk that fills a level record from the scene.

#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/scene/Scenes.h"
#include "level/record/LevelData.h"

namespace dustline {
namespace {

constexpr std::string_view kLevelRoot = "LevelRoot";
constexpr std::string_view kEnvironmentRoot = "EnvironmentRoot";

// Connection points are left out because every template brings its own; what hangs below one is still taken.
void CaptureLevel(LevelData& record, SceneObject& root, bool logLights) {
    // The walk takes in the root itself, and its entry is what lets a rebuild pose the root.
    for (SceneObject* object : root.Tree()) {
        const std::string& name = object->Name();
        if (name.find("Tip") != std::string::npos) continue;
        LevelPieces& piece = record.levelPieces.emplace_back();
        CapturePose(piece, *object);
        // This flag later decides which template family a rebuild searches: "Road (PivotFix)" is
        // marked, "Road" is not.
        piece.isNewPivot = name.find("(PivotFix)") != std::string::npos;
        if (name.find("Sun") == std::string::npos) continue;
        if (Ref<Light> light = object->Get<Light>()) {
            piece.lightIntensity = light->intensity;
            if (logLights) Log::Info("[INFO]:Light Parameters Taken.");
        }
    }
}

// A scene without an environment root adds no entries and raises no error, unlike a missing level
// root in GetPieces.
void CaptureEnvironment(LevelData& record) {
    Ref<SceneObject> root = Scenes::Find(kEnvironmentRoot);
    if (!root) return;
    for (SceneObject* object : root->Tree()) CapturePose(record.environmentPieces.emplace_back(), *object);
}

}  // namespace

// The pose is local to the parent, which is recorded by name and local position alone. An object
// without a parent leaves both parent fields as they were in the entry.
void CapturePose(EnvironmentPieces& piece, SceneObject& object) {
    piece.pieceName = object.Name();
    if (Ref<SceneObject> parent = object.Parent()) {
        piece.parentName = parent->Name();
        piece.parentPosition = parent->GetTransform().LocalPosition();
    }
    const Transform& transform = object.GetTransform();
    piece.pieceLocalPosition = transform.LocalPosition();
    piece.pieceLocalRotation = transform.LocalRotation();
    piece.localScale = transform.LocalScale();
}

// Adds to whatever the record holds, so a caller that uses a record again must empty it first.
void LevelData::GetPieces() {
    Ref<SceneObject> root = Scenes::Find(kLevelRoot);
    if (!root) throw Error("there is no active \"{}\" to capture the level from", kLevelRoot);
    CaptureLevel(*this, *root, false);
    CaptureEnvironment(*this);
}

void LevelData::GetPieces(SceneObject& levelRoot) {
    Log::Info("{}", levelRoot.Name());
    CaptureLevel(*this, levelRoot, true);
    CaptureEnvironment(*this);
}

// Replaces the environment entries and leaves the level entries alone, so repeated calls do not
// pile up.
void LevelData::GetEnvPieces() {
    environmentPieces.clear();
    CaptureEnvironment(*this);
}

}  // namespace dustline

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/PerRun.h"
#include "engine/scene/Component.h"
#include "level/record/LevelData.h"

namespace dustline {

/// Captures the level being edited and writes it as a level file, an environment preset or the environment file,
/// for the level editor. Each operation is synchronous; a file that cannot be written raises an error that ends it.
/// Files are replaced whole, so a failed write leaves the old one.
class CurrentLevelSaver final : public Component {
public:
    using LevelData = dustline::LevelData;
    using LevelPieces = dustline::LevelPieces;
    using EnvironmentPieces = dustline::EnvironmentPieces;

    /// The live saver: the newest one; an older one is destroyed when another comes to life.
    static Ref<CurrentLevelSaver> Instance();

    /// The editor's reload of a level by name, called after `SaveLevel` has written it.
    std::function<void(const std::string& levelName)> reloadLevel;
    /// The project's authored folder, which holds "Levels/" and "Resources/Environments/".
    std::string assetsFolder = "Assets";
    LevelData levelData;
    LevelData envData;
    /// The number part of the editor's level name, which the editor keeps up to date.
    std::string levelIDFromButton;

    /// Captures the level afresh and writes it to "<assets>/Levels/Level<id>.json", then has the editor reload it.
    /// A numbered level gets its row in the level list, "<assets>/Resources/Data/LevelData.csv": a new one, with the
    /// times and rewards of the last row, or its coin and checkpoint counts brought up to date.
    void SaveLevel(std::string_view levelID);
    void SaveLevel() { SaveLevel(levelIDFromButton); }
    /// Writes the environment alone to "<assets>/Resources/Environments/Env<index>.json".
    void SaveOnlyEnvironmentObjects(int envIndex);
    /// Recaptures the environment into the working record and writes it whole as "Env.json" in the data folder,
    /// which the environment rebuild reads.
    void GetEnvObjects();
    /// The same as "TestEnv.json".
    void GetEnvObjectsTest();
    /// Captures the level afresh and writes it as "<active scene>.json" in the data folder.
    void SaveAllScene();
    void GetPieces() { SaveAllScene(); }
    /// Captures the level afresh and hands it over for test play.
    void SaveFromEditor();
    /// Captures what lies under this saver's own object into a new record and writes it as "<name>.json" in the data
    /// folder.
    void SaveAllSceneFromEditorScript(std::string_view levelName);

    void Describe(Members& members) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

/// The level list's text with the row of level `id` holding these coin and checkpoint counts: a row of its own is
/// added after the others, copying the last row's other cells, when the list has none. Raises an error naming `file`
/// when a row is damaged.
std::string WithLevelRow(std::string_view text, std::string_view file, int id, int coins, int checkPoints);

/// The record handed over for test play, kept for the rest of the run; empty until one is handed over.
std::optional<LevelData>& TestPlayRecord();

}  // namespace dustline

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace dustline {

class SceneObject;

/// One captured object under the environment root. Its parent is found again by name when the level is rebuilt.
struct EnvironmentPieces {
    std::string pieceName;
    std::string parentName;  // empty for an object without a parent
    Vec3 parentPosition{0};  // the parent's local position; zero without a parent
    Vec3 pieceLocalPosition{0};
    Quat pieceLocalRotation{1, 0, 0, 0};
    Vec3 localScale{1};  // a negative x marks a mirrored piece
};

/// One captured object under the level root.
/// Takes the object's name, its parent's name and position, and its local pose.
void CapturePose(EnvironmentPieces& piece, SceneObject& object);

struct LevelPieces : EnvironmentPieces {
    bool isNewPivot = false;   // the name holds "(PivotFix)": a piece of the newer road family
    float lightIntensity = 0;  // of a "Sun" object's light; recorded only
};

/// A level as the builders rebuild it: every object under "LevelRoot" and every object under "EnvironmentRoot", by
/// name, parent name and local pose. It means something only beside templates whose names match.
struct LevelData {
    std::string levelName;  // "Level" and its number, from the editor; empty otherwise
    std::vector<LevelPieces> levelPieces;
    std::vector<EnvironmentPieces> environmentPieces;

    /// Appends every active object under the active "LevelRoot", then the environment (see `GetEnvPieces`, without
    /// emptying). Raises an error, and appends nothing, when there is no level root.
    void GetPieces();
    /// The same walk under `levelRoot`.
    void GetPieces(SceneObject& levelRoot);
    /// Replaces the environment list with the active objects under the active "EnvironmentRoot"; without one it is
    /// left empty.
    void GetEnvPieces();
};

/// Compact JSON with the keys in field order; vectors and quaternions as objects of "x", "y", "z" (and "w").
/// Raises an error for a number that is not finite.
std::string ToJson(const LevelData& record);
/// A missing key leaves its field at its default. Raises an error that names `source` for text that is no record of
/// this form, and for a number that is not finite as a 32-bit float.
LevelData ParseLevelData(std::string_view text, std::string_view source);

/// Writes a record to a file, replacing it whole, so that a failed write leaves the old one.
void WriteLevelFile(const std::string& path, const LevelData& record);
/// Reads a record from a file; errors name the file.
LevelData ReadLevelFile(const std::string& path);

/// A level id or name that goes into a file name: letters, digits, "_" and "-", at least one.
bool IsSafeName(std::string_view name);
/// Raises an error that says what the name is for when it is not safe.
void CheckSafeName(std::string_view name, std::string_view what);

}  // namespace dustline

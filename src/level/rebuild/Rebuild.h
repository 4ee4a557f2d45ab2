#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "level/record/LevelData.h"

namespace dustline {

/// The templates a rebuild may make. Matching is by exact name.
struct RebuildTemplates {
    std::span<const TemplatePtr> older;  // road and item templates whose names lack "(PivotFix)"
    std::span<const TemplatePtr> newer;  // the newer road family, "(PivotFix)" in every name
    std::span<const TemplatePtr> environment;
};

/// What tells one builder's rebuild from another's. The defaults are the game's level builder.
struct RebuildOptions {
    /// false: an entry marked new-pivot takes the first template of that name from `newer`, any other the first
    /// from `older`. true: every template of that name in `older` and then in `newer`.
    bool everyMatch = false;
    /// How the level root takes the rotation of its own entry; the environment root's is chosen alike.
    Space levelRootRotation = Space::World;
    Space environmentRootRotation = Space::Local;

    /// Which level pieces are taken away again once the build is over; until then they serve as parents.
    enum class Discard {
        None,
        OlderUnderFinish,  // an older-family piece whose parent's name holds "FinishLine"
        FenceUnderFinish,  // a piece named with "WoodenFence" whose parent's name holds "FinishLine"
    };
    Discard discard = Discard::OlderUnderFinish;
    /// Removes the editor's selection marker (a component of class "ItemOriginComponent") from each new piece.
    bool removeEditorMarker = true;
    /// The layer given to each level piece and every active object below it; -1 keeps the template's.
    int levelLayer = -1;
    /// Sets the static flag of each new level piece; false in this field and in `levelStatic` keeps the template's.
    bool setLevelStatic = false;
    bool levelStatic = false;

    /// Environment pieces named with "GroundNew" are taken away once the build is over.
    bool discardGround = true;
    /// The first renderer on or below each environment piece casts no shadow, and its own renderer (or the first
    /// below it) receives none.
    bool environmentShadowsOff = true;
    bool environmentStatic = true;
    /// The first collider on or below each environment piece is switched off.
    bool environmentColliderOff = false;
    /// Says so in the log when an entry names a sun that the level root already holds.
    bool logSun = false;

    /// A record whose parent names would make more objects than this is refused before anything is built.
    std::size_t objectLimit = 200'000;

    /// The game's level builder: the defaults.
    static RebuildOptions Game() { return {}; }
    /// Test play of a handed-over level. Its one template list goes in as `older`; every match is made, fences under
    /// the finish go, level pieces go on the layer "EnvironmentPiece", nothing is static, the environment root turns
    /// in the world, and the decor keeps its ground, shadows and editor markers.
    static RebuildOptions TestPlay();
    /// The phone test's own rebuild: the game's choice of templates, with nothing taken away or switched off.
    static RebuildOptions PhoneTest();
    /// The level editor's loads: the game's choice of templates, fences under the finish go, and the pieces keep
    /// their editor markers, layers and static flags; the decor is not static.
    static RebuildOptions EditorLoad();
    /// The environment rebuild, under a root of its own: decor that is not static, whose first collider is off.
    static RebuildOptions EnvironmentSpawn();
};

/// What a rebuild made and kept, in the order it made them.
struct RebuildResult {
    std::vector<Ref<SceneObject>> levelPieces;
    std::vector<Ref<SceneObject>> environmentPieces;
    /// The work done: objects indexed by name, templates looked up and parents visited. It grows with the entries
    /// and what they make, never with their product.
    std::size_t steps = 0;
};

/// Builds a record's level entries under `levelRoot` and then its environment entries under `environmentRoot`; a
/// missing root skips its list. Each entry makes a copy of its template under every active object below the root
/// (the root included) that bears the entry's parent name, moves each such parent to the recorded parent position
/// and gives the copy the recorded local pose. An entry whose name matches the root's own poses the root. An entry
/// without a template or without a parent builds nothing. Takes time in proportion to the entries and the objects
/// made. Raises an error before building anything for a record that would exceed the object limit.
RebuildResult Rebuild(const LevelData& record, SceneObject* levelRoot, SceneObject* environmentRoot,
                      const RebuildTemplates& templates, const RebuildOptions& options = {});

}  // namespace dustline

#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "level/record/LevelData.h"

namespace dustline {

/// Rebuilds, below its own object, the decor that the level editor last saved as "Env.json" in the data folder.
/// Its object stands in for the environment root: an entry of the same name poses it.
class RandomEnvironmentSpawner final : public Component {
public:
    LevelData envPieces;  // the record last read
    std::vector<TemplatePtr> envPieceList;

    /// Reads and rebuilds again, logging the file, with every collider left on.
    void GetValues();

    void Describe(Members& members) override;

protected:
    void OnFirstFrame() override;

private:
    void Spawn(bool collidersOff);
};

}  // namespace dustline

#pragma once

#include "frame/level/ILevelModel.h"
#include "mvc/View.h"

namespace dustline {

/// In the level scene: while a level is handed over for test play, the level being played counts the coins and
/// checkpoints of the handed-over level, so that the HUD's coin count, the perfect-run bonus and the continue go by
/// the level that is driven rather than by the list's row.
class TestPlayLevelCounts final : public View {
public:
    Inject<ILevelModel> levelModel{this};

protected:
    void OnInjected() override;
};

}  // namespace dustline

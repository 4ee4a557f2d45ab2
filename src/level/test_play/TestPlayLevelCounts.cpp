#include "level/test_play/TestPlayLevelCounts.h"

#include "frame/level/LevelVo.h"
#include "level/record/CurrentLevelSaver.h"
#include "level/test_play/LevelEditorCommand.h"

namespace dustline {
namespace {

const Registered<TestPlayLevelCounts> kTestPlayLevelCounts;

int Counted(const LevelData& record, std::string_view name) {
    int count = 0;
    for (const LevelPieces& piece : record.levelPieces) count += piece.pieceName == name;
    return count;
}

}  // namespace

void TestPlayLevelCounts::OnInjected() {
    const std::optional<LevelData>& handedOver = TestPlayRecord();
    if (!handedOver || !LevelEditorCommand::Instance() || !levelModel) return;
    const std::shared_ptr<LevelVo>& level = levelModel->CurrentLevel();
    if (!level) return;
    // The test-play run plays the handed-over level in place of every level of the list, and counts as it does.
    level->CollectableCoinCount = Counted(*handedOver, "Coin");
    level->CheckPointCount = Counted(*handedOver, "CheckPoint");
}

}  // namespace dustline

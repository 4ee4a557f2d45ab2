/*
 * Starts a run with a fresh result object, so whoever copied the old pointer keeps the finished
 * run's result.
 */
#include "frame/run/GameModel.h"

#include "frame/player/LevelResultVo.h"

namespace dustline {

void GameModel::Reset(int levelIndex) {
    lastResult_ = std::make_shared<LevelResultVo>(levelIndex);
    lastCheckPoint_ = nullptr;
    currentTime_ = 0;
    state_ = GameState::Playing;
}

}  // namespace dustline

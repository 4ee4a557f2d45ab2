#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Capture.h"
#include "frame/contexts/MainSceneTest.h"
#include "frame/events/GameEvent.h"
#include "frame/level/ILevelModel.h"
#include "frame/player/IPlayerModel.h"
#include "frame/scenes/ISceneModel.h"
#include "screens/map/LevelButton.h"
#include "screens/map/RouteCamera.h"
#include "screens/map/RouteLine.h"

namespace dustline {
namespace {

class LevelMapTest : public MainSceneTest {
protected:
    bool OpenMap() {
        if (!Launch()) return false;
        Get<IPlayerModel>().SetLastLevelIndex(3);
        Get<ILevelModel>().SetCurrentLevelIndex(3);
        Get<ISceneModel>().LoadScene("route", SceneLayer::Middle);
        return RunUntil([] { return Scenes::FindComponent<RouteCamera>() != nullptr; }, 10);
    }
};

TEST_F(LevelMapTest, Shot) {
    ASSERT_TRUE(OpenMap());
    RunSeconds(3);
    if (const char* path = std::getenv("MAP_SHOT")) Capture::SavePng(Capture::RenderCamera(*Scenes::FindComponent<RouteCamera>()->Owner().Get<Camera>(), 1280, 720), path);
}

}  // namespace
}  // namespace dustline

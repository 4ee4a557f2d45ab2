/*
 * Shows the loading screen and samples its bar once per step: it counts from 1 to 10 and then
 * starts again at 1, not 0.
 */
#include "screens/loading/LoadingScreen.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "screens/ScreenTest.h"

namespace dustline {
namespace {

using LoadingScreenTest = ScreenTest;

TEST_F(LoadingScreenTest, TheBarStepsToItsEndAndStartsOverButNotWhileTimeStands) {
    Change(GameElement::LoadingScreen);
    const Ref<Slider> bar = Scenes::FindComponent<LoadingScreenView>()->LoadingBar;
    ASSERT_TRUE(bar);
    std::vector<float> values;
    for (int step = 0; step < 12; ++step) {
        RunSeconds(LoadingScreenMediator::kStep);
        values.push_back(bar->Value());
    }
    EXPECT_EQ(values, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}));
    // At time scale 0 the bar must keep its value, 2, however long the frames run.
    Time::SetScale(0);
    RunSeconds(1);
    EXPECT_EQ(bar->Value(), 2);
}

}  // namespace
}  // namespace dustline

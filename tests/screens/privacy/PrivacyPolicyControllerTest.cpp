/*
 * Shows the privacy question and checks that reading the policy opens its page but leaves the
 * question standing, while accepting removes it and is remembered after a relaunch.
 */
#include "screens/privacy/PrivacyPolicyController.h"

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/scene/Template.h"
#include "frame/screen/ScreenManager.h"
#include "screens/ScreenTest.h"

namespace dustline {
namespace {

class PrivacyPolicyControllerTest : public ScreenTest {
protected:
    static void ShowPanel() {
        // The panel is placed in the screen container directly, so the test does not depend on
        // when the game itself would ask.
        Instantiate(*Assets::Load<Template>(PrivacyPolicyController::kTemplate),
                    Scenes::FindComponent<ScreenManager>()->ScreenContainer);
    }
};

TEST_F(PrivacyPolicyControllerTest, ThePolicyIsAcceptedOnceForEveryLaterLaunch) {
    EXPECT_FALSE(PrivacyPolicyController::Accepted());
    ShowPanel();
    RunFrames(1);
    Tap("OnPrivacyPolicyClick");
    EXPECT_EQ(Application::OpenedUrls().back(), Application::Deployment("privacyPolicyUrl"));
    EXPECT_TRUE(Scenes::FindComponent<PrivacyPolicyController>());  // reading the page leaves the question
    EXPECT_FALSE(PrivacyPolicyController::Accepted());

    Tap("OnAcceptClick");
    EXPECT_FALSE(Scenes::FindComponent<PrivacyPolicyController>());
    // An acceptance held only in memory would pass before this point; the check after it needs a
    // stored one.
    Relaunch();
    EXPECT_TRUE(PrivacyPolicyController::Accepted());
}

}  // namespace
}  // namespace dustline

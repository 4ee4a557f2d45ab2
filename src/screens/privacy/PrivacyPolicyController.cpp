/*
 * Shows the privacy policy panel and records its acceptance as an integer in the preferences. The
 * policy button only opens a page, while accepting writes the value, flushes it and destroys the
 * panel; Accepted reads the same value back.
 */
#include "screens/privacy/PrivacyPolicyController.h"

#include "engine/core/Application.h"
#include "engine/scene/Members.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"

namespace dustline {
namespace {

const Registered<PrivacyPolicyController> kPrivacyPolicyController;

}  // namespace

// Anything but 0 counts as accepted; OnAcceptClick writes 1.
bool PrivacyPolicyController::Accepted() { return Preferences::GetInt(kAcceptedKey) != 0; }

void PrivacyPolicyController::Describe(Members& members) {
    members.Field("PrivacyPolicyButton", PrivacyPolicyButton);
    members.Field("AcceptButton", AcceptButton);
    members.Handler("OnPrivacyPolicyClick", &PrivacyPolicyController::OnPrivacyPolicyClick);
    members.Handler("OnAcceptClick", &PrivacyPolicyController::OnAcceptClick);
}

void PrivacyPolicyController::OnPrivacyPolicyClick() {
    // The address is looked up by key at each click, so it is not fixed in the code.
    Application::OpenUrl(Application::Deployment("privacyPolicyUrl"));
}

void PrivacyPolicyController::OnAcceptClick() {
    Preferences::SetInt(kAcceptedKey, 1);
    Preferences::Flush();  // at once, not at the end of the frame: a panel accepted is never asked again
    Destroy(Ref<SceneObject>(&Owner()));
}

}  // namespace dustline

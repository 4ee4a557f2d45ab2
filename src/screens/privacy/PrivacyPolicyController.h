#pragma once

#include "engine/scene/SceneObject.h"

namespace dustline {

class Button;

/// Asks, until the player accepts, that the privacy policy be read and accepted. Accepting is kept for good in the
/// preferences under `kAcceptedKey`, beside the saved game.
class PrivacyPolicyController final : public Component {
public:
    static constexpr const char* kAcceptedKey = "PrivacyPolicy";
    static constexpr const char* kTemplate = "GUI/PrivacyPolicyPanel";

    Ref<Button> PrivacyPolicyButton;
    Ref<Button> AcceptButton;

    /// Whether the player has accepted on this installation.
    static bool Accepted();

    void Describe(Members& members) override;
    /// Opens the policy's page in the browser; the panel stays.
    void OnPrivacyPolicyClick();
    void OnAcceptClick();
};

}  // namespace dustline

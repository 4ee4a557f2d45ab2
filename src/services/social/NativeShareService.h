#pragma once

#include "services/social/SocialContracts.h"

namespace dustline {

/// Shares through the share sheet, with the product's name as the subject whatever the caller passes.
class NativeShareService final : public IShareService {
public:
    void Share(const std::string& shareText, const std::string& imagePath, const std::string& url,
               const std::string& subject) override;
    /// A picture that cannot be written raises the file system's error, and nothing is shared.
    void Share(const std::string& shareText, const Texture& image, const std::string& url,
               const std::string& subject) override;
};

/// A sign-in that is not there: `Login` and `Logout` raise an error.
class FacebookService final : public ISocialService {
public:
    void Login() override;
    bool Connected() const override { return connected_; }
    void SetConnected(bool connected) { connected_ = connected; }
    void Logout() override;

private:
    bool connected_ = false;
};

}  // namespace dustline

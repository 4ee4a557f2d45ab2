#pragma once

#include <string>

#include "services/back_end/AbstractBackEndService.h"

namespace dustline {

/// Keeps the record on the device: the Base64 text of its bytes in the preferences, under the app's package
/// identifier. A stored value that cannot be read gives the template, and before it is saved over, its text is kept
/// under a side key of its own ("<identifier>.unreadable", then "-2" and on), so that nothing is lost unseen.
class LocalSaveService : public AbstractBackEndService {
public:
    void Login() override;
    void LoadData() override;
    void ShowSaveManager() override {}
    void SaveGame(const Serializable& record) override;
    void SaveGame(const Serializable& record, const Texture& icon) override;
    std::string Username() const override { return "Local"; }
    void Logout() override;
    /// Deletes every preference of the app, not only the save, then logs out.
    void Clear() override;
};

}  // namespace dustline

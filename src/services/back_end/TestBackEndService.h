#pragma once

#include <optional>
#include <string>

#include "frame/events/GameEvent.h"
#include "mvc/Dispatcher.h"
#include "mvc/Injection.h"
#include "services/back_end/IBackEndService.h"

namespace dustline {

/// A back end for scenes that show one screen with fixed data: it signs in at once and keeps nothing.
class TestBackEndService : public IBackEndService, public Injectable {
public:
    /// Connects, then sends `LoggedIn` and `DataReady`.
    void Login() override;
    void LoadData() override {}
    /// Raises an error: this back end keeps no record.
    std::unique_ptr<Serializable> GetRecord(const RecordReader& reader) override;
    void ShowSaveManager() override {}
    void SaveGame(const Serializable&) override {}
    void SaveGame(const Serializable&, const Texture&) override {}
    void SetTemplate(const Serializable&) override {}
    bool Connected() const override { return connected; }
    std::string Username() const override { return username; }
    std::string Filename() const override { return filename; }
    /// Disconnects, then sends `Logout` and `DataReady`.
    void Logout() override;
    void Clear() override {}

    /// Always nothing.
    static std::optional<std::string> ToByteArray(const Serializable&) { return std::nullopt; }

    bool connected = false;
    std::string username;
    std::string filename;
    /// Bytes that nothing stores or reads.
    std::string EmptyData;

private:
    Inject<Dispatcher> dispatcher_{this};
};

}  // namespace dustline

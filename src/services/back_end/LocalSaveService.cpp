#include "services/back_end/LocalSaveService.h"

#include <fmt/core.h>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/storage/Preferences.h"

namespace dustline {
namespace {

constexpr int kSideKeys = 100;  // kept copies of unreadable saves; the last is reused after that

/// A key for an unreadable save that keeps any copy made before.
std::string FreeSideKey(const std::string& key) {
    std::string side = key + ".unreadable";
    for (int n = 2; n <= kSideKeys && Preferences::HasKey(side); ++n) side = fmt::format("{}.unreadable-{}", key, n);
    return side;
}

}  // namespace

void LocalSaveService::Login() {
    if (connected_) {
        Log::Error("localSaveService::Login > Already connected.");
        return;
    }
    connected_ = true;
    Send(BackEndEvent::LoggedIn);
}

void LocalSaveService::LoadData() {
    RequireTemplate();
    std::string key = Filename();
    if (Preferences::HasKey(key)) {
        // Anything but Base64 text, including a value of another kind, reads as unreadable data.
        std::optional<std::string> bytes = DecodeBase64(Preferences::GetString(key, "?"));
        if (bytes) {
            tempData_ = Loaded{std::move(*bytes), {}};
        } else {
            tempData_ = Loaded{{}, fmt::format("the save under \"{}\" is not Base64 text", key)};
            lostData_ = true;
        }
    } else {
        tempData_ = Loaded{*templateData_, {}};
        Preferences::SetString(key, EncodeBase64(*templateData_));
        Log::Info("Player Data created!!");
    }
    Send(BackEndEvent::DataReady);
}

void LocalSaveService::SaveGame(const Serializable& record) {
    if (!connected_) RaiseNotConnected();
    std::string bytes = ToByteArray(record);
    std::string key = Filename();
    if (lostData_ && Preferences::HasKey(key)) {
        std::string side = FreeSideKey(key);
        Preferences::SetString(side, Preferences::GetString(key));
        Log::Warning("localSaveService::SaveGame > the unreadable save is kept under \"{}\"", side);
    }
    lostData_ = false;
    Preferences::SetString(key, EncodeBase64(bytes));
    tempData_ = Loaded{std::move(bytes), {}};
    Send(BackEndEvent::Saved);
}

void LocalSaveService::SaveGame(const Serializable& record, const Texture&) { SaveGame(record); }

void LocalSaveService::Logout() {
    if (!connected_) RaiseNotConnected();
    tempData_.reset();
    connected_ = false;
    Send(BackEndEvent::DataReady);
    Send(BackEndEvent::Logout);
}

void LocalSaveService::Clear() {
    Preferences::DeleteAll();
    Logout();
}

}  // namespace dustline

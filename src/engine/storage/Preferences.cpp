#include "engine/storage/Preferences.h"

#include <cstdio>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"

namespace dustline::Preferences {
namespace {

constexpr std::string_view kFileName = "preferences.json";
constexpr double kRetrySeconds = 1;  // of real time between attempts after a failed write

struct Store {
    Store();
    ~Store();
    bool Write();

    std::string path;  // empty: kept in memory only
    Json values = Json::Object();
    bool dirty = false;
    bool writing = true;
    bool failing = false;  // the last write failed, and that has been logged
    double retryAt = 0;    // s of real time
};

/// Moves an unreadable file out of the way under a name of its own, so that nothing is lost.
bool SetAside(const std::string& path, std::string_view cause) {
    for (int n = 1; n < 1000; ++n) {
        std::string aside = fmt::format("{}.unreadable-{}", path, n);
        if (Files::Exists(aside)) continue;
        if (std::rename(path.c_str(), aside.c_str()) != 0) break;
        Log::Warning("{} is unreadable ({}); it is kept as {} and the preferences start empty", path, cause, aside);
        return true;
    }
    Log::Error("{} is unreadable ({}) and cannot be set aside, so preferences will not be written", path, cause);
    return false;
}

Store::Store() {
    const std::string& folder = Application::DataFolder();
    if (folder.empty()) return;
    path = fmt::format("{}/{}", folder, kFileName);
    Files::RemoveLeftovers(path);
    if (!Files::Exists(path)) return;
    try {
        Json read = Json::Parse(Files::Read(path));
        if (!read.IsObject()) throw Error("expected an object of keys and values");
        values = std::move(read);
    } catch (const std::exception& error) {
        writing = SetAside(path, error.what());
    }
}

Store::~Store() {
    if (dirty) Guarded([this] { Write(); });
}

bool Store::Write() {
    if (!dirty) return true;
    if (!writing || path.empty()) return false;
    try {
        Files::Replace(path, values.Pretty());
    } catch (const std::exception& error) {
        if (!failing) Log::Error("preferences not saved, will try again: {}", error.what());
        failing = true;
        retryAt = Time::RealNow() + kRetrySeconds;
        return false;
    }
    if (failing) Log::Info("preferences saved again in {}", path);
    failing = false;
    dirty = false;
    return true;
}

PerRun<Store> store;

void Change(std::string_view key, Json value) {
    Store& s = *store;
    Json& slot = s.values.Member(key);
    if (slot == value && slot.GetKind() == value.GetKind()) return;
    slot = std::move(value);
    s.dirty = true;
}

}  // namespace

bool HasKey(std::string_view key) { return store->values.Has(key); }

int GetInt(std::string_view key, int fallback) {
    const Json& value = store->values[key];
    if (!value.IsInteger()) return fallback;
    std::int64_t number = value.AsInt64();
    bool fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    return fits ? int(number) : fallback;
}

float GetFloat(std::string_view key, float fallback) {
    const Json& value = store->values[key];
    return value.IsNumber() ? value.AsFloat() : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
    const Json& value = store->values[key];
    return value.IsText() ? value.AsText() : std::string(fallback);
}

void SetInt(std::string_view key, int value) { Change(key, value); }
void SetFloat(std::string_view key, float value) { Change(key, value); }
void SetString(std::string_view key, std::string_view value) { Change(key, value); }

void DeleteKey(std::string_view key) {
    Store& s = *store;
    if (!s.values.Has(key)) return;
    s.values.Erase(key);
    s.dirty = true;
}

void DeleteAll() {
    Store& s = *store;
    if (s.values.IsObject() && s.values.Size() == 0) return;
    s.values = Json::Object();
    s.dirty = true;
}

bool Flush() { return store->Write(); }

void StopWriting() { store->writing = false; }

void EndFrame() {
    Store* s = store.IfCreated();
    if (!s || !s->dirty || !s->writing) return;
    if (s->failing && Time::RealNow() < s->retryAt) return;
    s->Write();
}

}  // namespace dustline::Preferences
